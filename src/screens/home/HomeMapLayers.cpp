/*
 * Creates the map and its overlay layers, and keeps the base map's tile scheme on disk for runs in
 * which the server does not answer. The constructor makes the layers from one table and connects
 * the base layer's outcome before initialise() starts the load, so neither outcome is missed. The
 * layers exist from construction but appear on the map only after addLayers().
 */
#include "screens/home/HomeMapLayers.h"

#include "domain/StoredMapAnswers.h"

#include "net/UrlJoin.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/KeptAnswers.h"

namespace {

// Drawing order, opacity and visibility when created.
struct OverlayLayer
{
    FeatureKind kind;
    double opacity;
    bool visible;
};
// The constructor and addLayers() both walk this table. A kind without a row has no layer, and
// layer() returns null for it.
const OverlayLayer Order[] = {
    {FeatureKind::Comuni, 1, true},           {FeatureKind::ZoneRiscAllagamento, 0.5, false},
    {FeatureKind::ZoneRiscFrana, 0.5, false}, {FeatureKind::AreaDiAttesa, 1, true},
    {FeatureKind::CentroDiComando, 1, true},  {FeatureKind::AssociazioniDiVolontariato, 1, false},
    {FeatureKind::PuntiCritici, 1, true},
};

const QString BaseMapPath = QStringLiteral("/rest/services/Allodra/BaseMap/MapServer");

} // namespace

// The map service's failure text, as the municipality query gives it.
const QString HomeMapLayers::TextMapFailed = QStringLiteral("Connessione al server non riuscita! \n Riavviare applicazione!");

HomeMapLayers::HomeMapLayers(HomeFrame &frame, const QUrl &mapServerUrl, QNetworkAccessManager *network, const QString &dataDir,
                             QObject *parent)
    : HomePart(frame, parent)
    , m_baseMapUrl(Net::joinUrl(mapServerUrl, BaseMapPath.toLatin1()))
    , m_network(network)
    , m_dataDir(dataDir)
    , m_map(new MapModel(this))
{
    for (const OverlayLayer &overlay : Order) {
        auto *layer = new GraphicsLayer(FeatureKinds::layerName(overlay.kind), overlay.opacity, overlay.visible, this);
        m_layers.insert(overlay.kind, layer);
    }
    // Without its tile scheme the map never loads: say so instead of loading forever, and
    // load with the scheme an earlier run kept, so that the kept boundaries can be drawn.
    connect(&m_map->baseLayer(), &TiledLayer::failed, this, [this] {
        m_frame.openAlert(QStringLiteral("Connessione"), TextMapFailed);
        if (const std::optional<QByteArray> kept = StoredMapAnswers::readScheme(m_dataDir, m_baseMapUrl.toString()))
            m_map->baseLayer().loadScheme(*kept);
    });
    connect(&m_map->baseLayer(), &TiledLayer::loaded, this, [this] {
        const QByteArray scheme = m_map->baseLayer().schemeJson();
        if (!scheme.isEmpty())
            KeptAnswers::write([dataDir = m_dataDir, url = m_baseMapUrl.toString(), scheme] {
                // The writer works on captured copies and does not touch this object, whenever it
                // runs.
                StoredMapAnswers::writeScheme(dataDir, url, scheme);
            });
    });
}

void HomeMapLayers::initialise()
{
    // The exchange sets the flag and returns its old value, so a second call leaves without
    // starting the load again.
    if (std::exchange(m_initialised, true))
        return;
    m_map->setBaseMap(m_baseMapUrl, m_network);
}

void HomeMapLayers::addLayers()
{
    // Walks the table and not m_layers, because a hash has no fixed order and the layers would
    // stack at random.
    for (const OverlayLayer &overlay : Order)
        m_map->addLayer(m_layers.value(overlay.kind));
}

QHash<FeatureKind, GraphicsLayer *> HomeMapLayers::layers(std::initializer_list<FeatureKind> kinds) const
{
    QHash<FeatureKind, GraphicsLayer *> chosen;
    // Each requested kind gets an entry, a null one if it has no layer.
    for (FeatureKind k : kinds)
        chosen.insert(k, m_layers.value(k));
    return chosen;
}
