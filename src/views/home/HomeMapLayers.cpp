/*
 * Keeps the map's overlay layers filled from per-kind queries. A query method checks that the
 * position belongs to its kind, then runQuery creates a KindQuery whose signals lead to onBuilt,
 * onEmpty or the failure branch. Resource kinds share one result list, one busy indicator and the
 * latest selected kind, while zones and critical points each work on their own layer. First-query
 * flags decide whether an empty answer is asked again. The base map is set in initialise, and the
 * overlays join the map in addLayers.
 */
#include "views/home/HomeMapLayers.h"

#include "core/Allodra.h"
#include "views/BasicMapHomeView.h"
#include "views/home/HomeConfiguration.h"
#include "domain/KindQuery.h"

namespace {

// Drawing order, opacity and visibility when created.
struct OverlayLayer
{
    FeatureKind kind;
    double opacity;
    bool visible;
};
// The constructor and addLayers both walk this table, so row order is the order in which layers
// are added. Each kind needs a row: m_layers.value() returns null for a missing one, and the
// methods below use the pointer unchecked.
const OverlayLayer Order[] = {
    {FeatureKind::Comuni, 1, true},
    {FeatureKind::ZoneRiscAllagamento, 0.5, false},
    {FeatureKind::ZoneRiscFrana, 0.5, false},
    {FeatureKind::AreaDiAttesa, 1, true},
    {FeatureKind::CentroDiComando, 1, true},
    {FeatureKind::AssociazioniDiVolontariato, 1, false},
    {FeatureKind::PuntiCritici, 1, true},
};

const QString BaseMapPath = QStringLiteral("/rest/services/Allodra/BaseMap/MapServer");

} // namespace

HomeMapLayers::HomeMapLayers(BasicMapHomeView &view)
    : HomePart(view)
    , m_map(new MapModel(this))
{
    for (const OverlayLayer &overlay : Order) {
        auto *layer = new GraphicsLayer(FeatureKinds::layerName(overlay.kind), overlay.opacity, overlay.visible, this);
        m_layers.insert(overlay.kind, layer);
    }
    for (FeatureKind k : {FeatureKind::AreaDiAttesa, FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana,
                          FeatureKind::ZoneRiscAllagamento})
        m_firstQuery.insert(k, true);
    // The three resource kinds carry the same record type and share one signal; critical points
    // have their own. The municipality and zone layers get no tap handler here.
    for (FeatureKind k : {FeatureKind::AreaDiAttesa, FeatureKind::CentroDiComando, FeatureKind::AssociazioniDiVolontariato}) {
        m_layers.value(k)->setTapHandler([this](const Graphic &g) { emit graphicResourceTapped(g.attributes.value<SearchResultsResources>()); });
    }
    m_layers.value(FeatureKind::PuntiCritici)->setTapHandler([this](const Graphic &g) {
        emit graphicPuntiCriticiTapped(g.attributes.value<SearchResultPuntiCritici>());
    });
}

void HomeMapLayers::initialise()
{
    QString base = app().settings().mapServerUrl.toString();
    // BaseMapPath starts with a slash, so trailing ones are cut first: "host//" becomes "host",
    // and the joined address has a single slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    m_map->setBaseMap(QUrl(base + BaseMapPath), app().network());
}

void HomeMapLayers::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(QStringLiteral("clearAllGraphic"), this, QStringLiteral("clearAllGraphic"),
                         [this](const BusEvent &) { clearAllGraphic(); });
}

// The location check arrives with the location work.
void HomeMapLayers::checkLocationService() {}

void HomeMapLayers::addLayers()
{
    for (const OverlayLayer &overlay : Order)
        m_map->addLayer(m_layers.value(overlay.kind));
}

void HomeMapLayers::clearResourceLayers()
{
    for (FeatureKind k : {FeatureKind::AreaDiAttesa, FeatureKind::CentroDiComando, FeatureKind::AssociazioniDiVolontariato})
        m_layers.value(k)->clear();
}

void HomeMapLayers::clearAllGraphic()
{
    for (FeatureKind k : {FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento, FeatureKind::CentroDiComando,
                          FeatureKind::AreaDiAttesa, FeatureKind::PuntiCritici}) {
        m_layers.value(k)->clear();
        // Emptied layers are hidden as well; onBuilt shows the zone and critical-point layers
        // again when an answer is built.
        m_layers.value(k)->setVisible(false);
    }
    // A raised flag makes the next empty answer count as a first one again.
    setFirstQuery(FeatureKind::PuntiCritici, true);
    setFirstQuery(FeatureKind::ZoneRiscFrana, true);
    setFirstQuery(FeatureKind::AreaDiAttesa, true);
}

bool HomeMapLayers::firstQuery(FeatureKind kind) const
{
    // Resource kinds share the flag stored under AreaDiAttesa, so an empty answer for
    // CentroDiComando also uses up the first try of AreaDiAttesa. A kind without an entry, such as
    // Comuni, reads as false.
    return m_firstQuery.value(FeatureKinds::isResource(kind) ? FeatureKind::AreaDiAttesa : kind);
}

void HomeMapLayers::setFirstQuery(FeatureKind kind, bool armed)
{
    m_firstQuery.insert(FeatureKinds::isResource(kind) ? FeatureKind::AreaDiAttesa : kind, armed);
}

void HomeMapLayers::rearmZones()
{
    setFirstQuery(FeatureKind::ZoneRiscFrana, true);
    setFirstQuery(FeatureKind::ZoneRiscAllagamento, true);
}

void HomeMapLayers::setGlow(const QString &button, bool on)
{
    // Switching off a button that does not glow, or on one that does, ends here, so glowChanged
    // fires only when the set really changes.
    if (on == m_glow.contains(button))
        return;
    if (on)
        m_glow.insert(button);
    else
        m_glow.remove(button);
    emit glowChanged();
}

void HomeMapLayers::removeAllGlows()
{
    if (m_glow.isEmpty())
        return;
    m_glow.clear();
    emit glowChanged();
}

void HomeMapLayers::setBusyIndicatorListVisible(bool visible)
{
    if (m_busyIndicatorListVisible == visible)
        return;
    m_busyIndicatorListVisible = visible;
    emit busyIndicatorListChanged();
}

// Strips the size marker from a picture name: "a_Big.png" gives "a.png", and a name without it
// comes back unchanged.
QString HomeMapLayers::defaultResourcePicture(const QString &buttonPicture)
{
    QString picture = buttonPicture;
    return picture.remove(QStringLiteral("_Big"));
}

QString HomeMapLayers::glowButton(FeatureKind kind)
{
    switch (kind) {
    case FeatureKind::PuntiCritici: return QStringLiteral("btnPuntiCritici");
    case FeatureKind::ZoneRiscFrana: return QStringLiteral("btnZoneRisFrana");
    case FeatureKind::ZoneRiscAllagamento: return QStringLiteral("btnZoneRisAllagamento");
    default: return QString();
    }
}

void HomeMapLayers::queryFeaturesResource(int position, const QString &kindText)
{
    FeatureKind kind;
    if (!FeatureKinds::fromPosition(position, &kind) || !FeatureKinds::isResource(kind))
        return;
    // Both are set before the query starts, because runQuery captures the text and onBuilt picks
    // the layer by the kind.
    m_currentResourceSelected = kindText;
    m_currentResourceKind = kind;
    QString picture;
    if (kind == FeatureKind::AssociazioniDiVolontariato)
        picture = m_view.picture(QStringLiteral("btnAssocDiVolontariato"));
    else
        picture = defaultResourcePicture(m_view.picture(kind == FeatureKind::AreaDiAttesa ? QStringLiteral("btnResource1")
                                                                                          : QStringLiteral("btnResource2")));
    runQuery(kind, picture);
}

void HomeMapLayers::queryFeaturesPuntiCritici(int position)
{
    if (position != FeatureKinds::position(FeatureKind::PuntiCritici))
        return;
    runQuery(FeatureKind::PuntiCritici, m_view.picture(QStringLiteral("btnPuntiCritici")));
}

void HomeMapLayers::queryFeaturesZoneRiscFrana(int position)
{
    if (position == FeatureKinds::position(FeatureKind::ZoneRiscFrana))
        runQuery(FeatureKind::ZoneRiscFrana, QString());
}

void HomeMapLayers::queryFeaturesZoneRiscAllagamento(int position)
{
    if (position == FeatureKinds::position(FeatureKind::ZoneRiscAllagamento))
        runQuery(FeatureKind::ZoneRiscAllagamento, QString());
}

void HomeMapLayers::runQuery(FeatureKind kind, const QString &defaultPicture)
{
    const LayerRecord *record = m_view.configuration().record(FeatureKinds::position(kind));
    // Until the configuration is loaded, or when it has no layer at this position, the query is
    // skipped without a message.
    if (!record)
        return;
    // Captured now so that a repeat after an empty answer uses the text of this query, even if
    // another resource has been selected since.
    const QString kindText = m_currentResourceSelected;
    auto *query = new KindQuery(kind, *record, m_view.resIdComuneSelezionato, defaultPicture, this);
    connect(query, &KindQuery::built, this, [this, kind](const BuildResult &r) { onBuilt(kind, r); });
    connect(query, &KindQuery::empty, this, [this, kind, kindText] { onEmpty(kind, FeatureKinds::position(kind), kindText); });
    // A failure is not asked again and leaves the layer as it was; only resource queries have a
    // list indicator to switch off.
    connect(query, &KindQuery::failed, this, [this, kind] {
        if (FeatureKinds::isResource(kind))
            setBusyIndicatorListVisible(false);
    });
    // Started after the connections are made, so no answer can be missed.
    query->start();
}

void HomeMapLayers::onBuilt(FeatureKind kind, const BuildResult &result)
{
    if (FeatureKinds::isResource(kind)) {
        // A resource answer goes to the kind of the latest resource query.
        clearResourceLayers();
        m_resourceResults.clear();
        for (const BuiltFeature &f : result.features)
            m_resourceResults.append(f.record.value<SearchResultsResources>());
        m_layers.value(m_currentResourceKind)->add(result.graphics());
        setBusyIndicatorListVisible(false);
        emit resourceResultsChanged();
        return;
    }
    GraphicsLayer *layer = m_layers.value(kind);
    // Cleared before adding, so a repeated query replaces the symbols instead of doubling them.
    layer->clear();
    layer->add(result.graphics());
    // Zones are created hidden, and dropRiskLayer and clearAllGraphic hide layers too, so an
    // answer has to show them again.
    if (FeatureKinds::isZone(kind) || kind == FeatureKind::PuntiCritici)
        layer->setVisible(true);
}

void HomeMapLayers::dropRiskLayer(FeatureKind kind)
{
    m_view.openAlertResourceNotFound();
    m_layers.value(kind)->setVisible(false);
    // glowButton has a name for exactly the three risk kinds this method is called with.
    setGlow(glowButton(kind), false);
    m_layers.value(kind)->clear();
}

void HomeMapLayers::onEmpty(FeatureKind kind, int position, const QString &kindText)
{
    // Read once up front, because the branches below lower the flag before they query again.
    const bool first = firstQuery(kind);
    switch (kind) {
    case FeatureKind::AreaDiAttesa:
    case FeatureKind::CentroDiComando:
    case FeatureKind::AssociazioniDiVolontariato:
        if (first) {
            // Lowered before the repeat; otherwise each empty answer would start another query
            // without end.
            setFirstQuery(kind, false);
            queryFeaturesResource(position, kindText);
        }
        setBusyIndicatorListVisible(false);
        m_view.openAlertResourceNotFound();
        break;
    case FeatureKind::PuntiCritici:
        // The first empty answer is asked again with no message. If the repeat is empty too, the
        // flag is already down and the layer is dropped with the message.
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
        dropRiskLayer(kind);
        if (first) {
            setFirstQuery(kind, false);
            queryFeaturesZoneRiscFrana(position);
        }
        break;
    // Listed so that the switch covers this kind without a default; none of the query methods here
    // runs it.
    case FeatureKind::Comuni:
        break;
    }
}
