/*
 * Queries the map service for critical points and two kinds of risk zone, and keeps their layers,
 * button glow and messages in step. A tap goes from its click handler through query to runQuery,
 * which numbers the query; the answer must pass takeAnswer before onBuilt, onEmpty or onFailed
 * acts on it. The first-query flags decide whether a tap on an empty layer asks the service or
 * reports nothing found straight away. The layer records must have been set before a query can be
 * sent.
 */
#include "screens/home/HomeRisks.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/EventBus.h"
#include "core/Payload.h"
#include "core/SharedStore.h"
#include "domain/KindQuery.h"
#include "domain/StoredChoice.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/LayerRecords.h"
#include "screens/home/MapQueryTexts.h"

HomeRisks::HomeRisks(HomeFrame &frame, SharedStore &store, const QHash<FeatureKind, GraphicsLayer *> &layers, QObject *parent)
    : HomePart(frame, parent)
    , m_store(store)
    , m_layers(layers)
{
    // A kind without an entry reads as false, and its first tap would then report nothing found
    // instead of asking.
    for (FeatureKind k : {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento})
        m_firstQuery.insert(k, true);
    // Zones have no tap handler: a tap on a zone opens nothing.
    m_layers.value(FeatureKind::PuntiCritici)->setTapHandler([this](const Graphic &g) {
        graphicPuntiCriticiClick(g.attributes.value<SearchResultPuntiCritici>());
    });
}

void HomeRisks::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(BusEvents::clearAllGraphic, this, BusEvents::clearAllGraphic,
                         [this](const BusEvent &) { clearAllGraphic(); });
}

// Answers still under way are discarded too: with m_latest empty, takeAnswer reads 0 for the kind,
// while serials start at 1.
void HomeRisks::clearAllGraphic()
{
    for (GraphicsLayer *layer : std::as_const(m_layers)) {
        layer->clear();
        layer->setVisible(false);
    }
    setFirstQuery(FeatureKind::PuntiCritici, true);
    setFirstQuery(FeatureKind::ZoneRiscFrana, true);
    m_latest.clear();
    m_failed.reset();
    emit queryStateChanged();
}

// Only the flags go up here. Graphics of the former municipality stay until holdsChosen finds them
// out of date at a later tap.
void HomeRisks::rearmZones()
{
    setFirstQuery(FeatureKind::ZoneRiscFrana, true);
    setFirstQuery(FeatureKind::ZoneRiscAllagamento, true);
}

QString HomeRisks::glowButton(FeatureKind kind)
{
    switch (kind) {
    case FeatureKind::PuntiCritici:
        return QStringLiteral("btnPuntiCritici");
    case FeatureKind::ZoneRiscFrana:
        return QStringLiteral("btnZoneRisFrana");
    case FeatureKind::ZoneRiscAllagamento:
        return QStringLiteral("btnZoneRisAllagamento");
    default:
        return QString();
    }
}

void HomeRisks::queryFeaturesPuntiCritici(int position)
{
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
    // With no record for the kind nothing is sent, and the serial and any failure message stay as
    // they were.
    if (!record)
        return;
    auto *query = new KindQuery(kind, *record, m_frame.choice().resIdComuneSelezionato, defaultPicture, this);
    const KindQuery::Ask ask = query->ask();
    // If query 4 of a kind still runs and the kind is asked for again as 5, the answer to 4 no
    // longer matches and is dropped.
    const quint64 serial = ++m_serial;
    m_latest.insert(kind, serial);
    // A failure of another kind stays on show.
    if (m_failed == kind)
        m_failed.reset();
    emit queryStateChanged();
    // Connected before start, so an answer given during start is not missed. The lambdas copy ask
    // and serial, which are locals of this call.
    connect(query, &KindQuery::built, this, [this, ask, serial](const BuildResult &r) {
        if (takeAnswer(ask, serial)) {
            // Noted from the query, not from the current choice, so holdsChosen can later compare
            // the two.
            m_drawnFor.insert(ask.kind, ask.municipalityId);
            onBuilt(ask.kind, r);
        }
    });
    connect(query, &KindQuery::empty, this, [this, ask, serial] {
        if (takeAnswer(ask, serial))
            onEmpty(ask.kind);
    });
    connect(query, &KindQuery::failed, this, [this, ask, serial] {
        if (takeAnswer(ask, serial))
            onFailed(ask.kind);
    });
    query->start();
}

// False tells the caller to leave the layer alone. An overtaken answer changes nothing, so the
// loading text of a newer query stays; the latest answer ends the loading state even when the
// municipality has changed meanwhile and its content is refused.
bool HomeRisks::takeAnswer(const KindQuery::Ask &ask, quint64 serial)
{
    if (m_latest.value(ask.kind) != serial)
        return false;
    m_latest.remove(ask.kind);
    emit queryStateChanged();
    return ask.municipalityId == m_frame.choice().resIdComuneSelezionato;
}

// More than a test: graphics of another municipality are cleared on the way, so the tap goes on as
// if on an empty layer. The layer is used unchecked, so m_layers needs an entry for the kind.
bool HomeRisks::holdsChosen(FeatureKind kind)
{
    GraphicsLayer *layer = m_layers.value(kind);
    if (layer->count() > 0 && m_drawnFor.value(kind) != m_frame.choice().resIdComuneSelezionato)
        layer->clear();
    return layer->count() > 0;
}

void HomeRisks::onBuilt(FeatureKind kind, const BuildResult &result)
{
    GraphicsLayer *layer = m_layers.value(kind);
    // Emptied first, or a repeated query would add its graphics to the earlier ones.
    layer->clear();
    layer->add(result.graphics());
    layer->setVisible(true);
}

void HomeRisks::onFailed(FeatureKind kind)
{
    // The glow stays: the next tap, finding the layer empty, asks again.
    m_failed = kind;
    emit queryStateChanged();
}

// Asks again whatever the first-query flag says, unlike a tap; runQuery then withdraws the failure
// message.
void HomeRisks::riprova()
{
    if (!m_failed)
        return;
    const FeatureKind kind = *m_failed;
    emit glowWanted(glowButton(kind), true);
    query(kind);
}

void HomeRisks::dismissFailure()
{
    if (!m_failed)
        return;
    m_failed.reset();
    emit queryStateChanged();
}

QString HomeRisks::queryFailure() const
{
    return m_failed ? MapQueryTexts::failed(*m_failed) : QString();
}

QString HomeRisks::loadingText() const
{
    if (m_latest.isEmpty())
        return QString();
    // The kind asked for last.
    auto newest = m_latest.cbegin();
    // Serials grow with each query, so the largest marks the last one. With critical points at 4
    // and landslide zones at 5 the text names the landslide zones, then falls back to the critical
    // points if 5 is answered first.
    for (auto it = m_latest.cbegin(); it != m_latest.cend(); ++it)
        if (it.value() > newest.value())
            newest = it;
    return MapQueryTexts::loading(newest.key());
}

void HomeRisks::dropRiskLayer(FeatureKind kind)
{
    m_frame.openAlertResourceNotFound();
    m_layers.value(kind)->setVisible(false);
    emit glowWanted(glowButton(kind), false);
    m_layers.value(kind)->clear();
}

// The empty-answer table: each kind asks once more while its first-query flag is up; the
// order of asking again and dropping the layer differs by kind.
void HomeRisks::onEmpty(FeatureKind kind)
{
    const bool first = firstQuery(kind);
    const int position = FeatureKinds::position(kind);
    switch (kind) {
    case FeatureKind::PuntiCritici:
        // The first empty answer is retried without a message. The flag goes down before asking,
        // or empty answers would repeat the query without end.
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
        dropRiskLayer(kind);
        break;
    case FeatureKind::ZoneRiscFrana:
        // Dropped before the flag is looked at, so the not-found message opens after the first
        // empty answer as well as after the repeated one.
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

void HomeRisks::openRischi(double currentScale)
{
    // A scale caught midway, say 0.4, still opens the menu; only 1.0, within rounding, closes it.
    m_groupRischiOpen = !qFuzzyCompare(currentScale, 1.0);
    emit groupRischiChanged();
}

void HomeRisks::groupRischi_creationCompleteHandler(double width1, double width2, double width3, double puntiCriticiHeight)
{
    // Buttons 80, 90 and 100 wide give 300; a height of 60 gives 85.
    m_groupRischiWidth = width1 + width2 + width3 + 30;
    m_groupRischiHeight = puntiCriticiHeight + 25;
    emit groupRischiChanged();
}

void HomeRisks::query(FeatureKind kind)
{
    // Each kind gets its own position, which the check in its query method expects. A kind outside
    // the three falls to the last branch, where that check turns it away.
    const int position = FeatureKinds::position(kind);
    if (kind == FeatureKind::PuntiCritici)
        queryFeaturesPuntiCritici(position);
    else if (kind == FeatureKind::ZoneRiscFrana)
        queryFeaturesZoneRiscFrana(position);
    else
        queryFeaturesZoneRiscAllagamento(position);
}

void HomeRisks::btnPuntiCritici_clickHandler()
{
    // The default picture is read anew by the query from the button's picture.
    GraphicsLayer *layer = m_layers.value(FeatureKind::PuntiCritici);
    if (holdsChosen(FeatureKind::PuntiCritici)) {
        if (layer->isVisible()) {
            layer->setVisible(false);
            emit glowWanted(glowButton(FeatureKind::PuntiCritici), false);
            // Unlike a zone, a layer switched off here is also emptied, so the next tap queries
            // again instead of showing the old points.
            layer->clear();
        }
        return;
    }
    if (firstQuery(FeatureKind::PuntiCritici)) {
        emit glowWanted(glowButton(FeatureKind::PuntiCritici), true);
        query(FeatureKind::PuntiCritici);
        m_frame.showStatusRow(QStringLiteral("Punti Critici"));
        return;
    }
    dropRiskLayer(FeatureKind::PuntiCritici);
}

void HomeRisks::btnZoneRisAllagamento_clickHandler()
{
    zoneClick(FeatureKind::ZoneRiscAllagamento, QStringLiteral("Zone A Rischio Allagamento"));
}

void HomeRisks::btnZoneRisFrana_clickHandler()
{
    zoneClick(FeatureKind::ZoneRiscFrana, QStringLiteral("Zone A Rischio Frana"));
}

// Loaded zones are shown and hidden without asking the service again.
void HomeRisks::zoneClick(FeatureKind kind, const QString &topic)
{
    GraphicsLayer *layer = m_layers.value(kind);
    if (holdsChosen(kind)) {
        if (layer->isVisible()) {
            layer->setVisible(false);
            emit glowWanted(glowButton(kind), false);
        } else {
            m_frame.showStatusRow(topic);
            layer->setVisible(true);
            emit glowWanted(glowButton(kind), true);
        }
        return;
    }
    if (firstQuery(kind)) {
        emit glowWanted(glowButton(kind), true);
        query(kind);
        m_frame.showStatusRow(topic);
        return;
    }
    // Reached with the flag down, as onEmpty leaves it: the tap repeats the not-found message
    // without asking the service.
    dropRiskLayer(kind);
}

void HomeRisks::graphicPuntiCriticiClick(const SearchResultPuntiCritici &record)
{
    // The coordinates and the item are stored before the details open, so they can be read from
    // the start. A null id or title goes in as an empty string.
    m_store.setValue(StoreKeys::destinationLatitude, record.lat);
    m_store.setValue(StoreKeys::destinationLongitude, record.longitude);
    const QString item = Payload::item(QStringLiteral("PuntoCritico"), record.id.isNull() ? QStringLiteral("") : record.id,
                                       record.title.isNull() ? QStringLiteral("") : record.title);
    m_store.setValue(StoreKeys::currentItemToInfo, item);
    m_frame.openInformazioni(item);
}
