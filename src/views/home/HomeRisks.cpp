/*
 * Queries critical points and the two risk zones for the chosen municipality and shows each answer
 * on its own layer. The three public query methods check the position and share runQuery, which
 * passes the kind along to onBuilt or onEmpty. Each kind has its own first-query flag, which
 * allows one repeat after an empty answer. Records must be set before a query, or runQuery starts
 * nothing.
 */
#include "views/home/HomeRisks.h"

#include "core/Allodra.h"
#include "domain/KindQuery.h"
#include "views/home/HomeFrame.h"
#include "views/home/LayerRecords.h"
#include "views/home/StoredChoice.h"

HomeRisks::HomeRisks(HomeFrame &frame, const QHash<FeatureKind, GraphicsLayer *> &layers, QObject *parent)
    : HomePart(frame, parent)
    , m_layers(layers)
{
    // A missing key reads as false, which would deny that kind its repeat query, so all three
    // start as true.
    for (FeatureKind k : {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento})
        m_firstQuery.insert(k, true);
    m_layers.value(FeatureKind::PuntiCritici)->setTapHandler([this](const Graphic &g) {
        emit graphicPuntiCriticiTapped(g.attributes.value<SearchResultPuntiCritici>());
    });
}

void HomeRisks::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(QStringLiteral("clearAllGraphic"), this, QStringLiteral("clearAllGraphic"),
                         [this](const BusEvent &) { clearAllGraphic(); });
}

void HomeRisks::clearAllGraphic()
{
    for (GraphicsLayer *layer : std::as_const(m_layers)) {
        layer->clear();
        layer->setVisible(false);
    }
    setFirstQuery(FeatureKind::PuntiCritici, true);
    setFirstQuery(FeatureKind::ZoneRiscFrana, true);
}

void HomeRisks::rearmZones()
{
    setFirstQuery(FeatureKind::ZoneRiscFrana, true);
    setFirstQuery(FeatureKind::ZoneRiscAllagamento, true);
}

QString HomeRisks::glowButton(FeatureKind kind)
{
    switch (kind) {
    case FeatureKind::PuntiCritici: return QStringLiteral("btnPuntiCritici");
    case FeatureKind::ZoneRiscFrana: return QStringLiteral("btnZoneRisFrana");
    case FeatureKind::ZoneRiscAllagamento: return QStringLiteral("btnZoneRisAllagamento");
    default: return QString();
    }
}

void HomeRisks::queryFeaturesPuntiCritici(int position)
{
    // A position belonging to another kind is ignored without a message.
    if (position != FeatureKinds::position(FeatureKind::PuntiCritici))
        return;
    runQuery(FeatureKind::PuntiCritici, m_frame.pictureOf(QStringLiteral("btnPuntiCritici")));
}

void HomeRisks::queryFeaturesZoneRiscFrana(int position)
{
    if (position == FeatureKinds::position(FeatureKind::ZoneRiscFrana))
        runQuery(FeatureKind::ZoneRiscFrana, QString());
}

void HomeRisks::queryFeaturesZoneRiscAllagamento(int position)
{
    if (position == FeatureKinds::position(FeatureKind::ZoneRiscAllagamento))
        runQuery(FeatureKind::ZoneRiscAllagamento, QString());
}

void HomeRisks::runQuery(FeatureKind kind, const QString &defaultPicture)
{
    const LayerRecord *record = recordAt(m_records, FeatureKinds::position(kind));
    if (!record)
        return;
    // The municipality is read when the query is made; a later choice does not alter a query
    // already built.
    auto *query = new KindQuery(kind, *record, m_frame.choice().resIdComuneSelezionato, defaultPicture, this);
    // The kind is captured, so answers to overlapping queries of different kinds each reach their
    // own layer.
    connect(query, &KindQuery::built, this, [this, kind](const BuildResult &r) { onBuilt(kind, r); });
    connect(query, &KindQuery::empty, this, [this, kind] { onEmpty(kind); });
    query->start();
}

void HomeRisks::onBuilt(FeatureKind kind, const BuildResult &result)
{
    GraphicsLayer *layer = m_layers.value(kind);
    // Cleared first so that a repeated query does not double the symbols. setVisible then brings
    // back a layer hidden by dropRiskLayer or clearAllGraphic.
    layer->clear();
    layer->add(result.graphics());
    layer->setVisible(true);
}

void HomeRisks::dropRiskLayer(FeatureKind kind)
{
    m_frame.openAlertResourceNotFound();
    m_layers.value(kind)->setVisible(false);
    emit glowOff(glowButton(kind));
    m_layers.value(kind)->clear();
}

// The empty-answer table: each kind asks once more while its first-query flag is up; the
// order of asking again and dropping the layer differs by kind.
void HomeRisks::onEmpty(FeatureKind kind)
{
    // Read once before the switch, since the cases lower the flag.
    const bool first = firstQuery(kind);
    const int position = FeatureKinds::position(kind);
    switch (kind) {
    case FeatureKind::PuntiCritici:
        // A first empty answer is silent here. Starting with the flag up, two empty answers open
        // one alert for critical points but two for either zone kind.
        if (first) {
            setFirstQuery(kind, false);
            queryFeaturesPuntiCritici(position);
        } else {
            dropRiskLayer(kind);
        }
        break;
    case FeatureKind::ZoneRiscAllagamento:
        if (first) {
            setFirstQuery(kind, false);
            queryFeaturesZoneRiscAllagamento(position);
        }
        // Runs after a first empty answer too: the layer is hidden and its glow goes off although
        // a repeat was started. If that repeat builds, onBuilt shows the layer again.
        dropRiskLayer(kind);
        break;
    case FeatureKind::ZoneRiscFrana:
        dropRiskLayer(kind);
        if (first) {
            setFirstQuery(kind, false);
            queryFeaturesZoneRiscFrana(position);
        }
        break;
    default:
        break;
    }
}
