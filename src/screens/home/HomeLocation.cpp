/*
 * Gets a position fix on request, marks it on the map, stores it and opens a route page from it.
 * checkLocationService() must have found a source first; until then requests do nothing. A request
 * sets its flag, for zooming or for the route, and listenForFix() starts the listener and the
 * timer. Then either geo_updateHandler() serves the flags from the fix, or fixTimeoutHandler()
 * clears them and announces that no position came.
 */
#include "screens/home/HomeLocation.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/EventBus.h"
#include "core/SharedStore.h"
#include "core/StoredTexts.h"
#include "map/MapModel.h"
#include "map/MapStyle.h"
#include "map/WebMercator.h"
#include "platform/Clock.h"
#include "platform/LocationSource.h"
#include "platform/UrlOpener.h"
#include "screens/home/HomeFrame.h"

namespace {

const QString Gps = QStringLiteral("Gps");

} // namespace

HomeLocation::HomeLocation(HomeFrame &frame, const Services &services, MapModel *map, QObject *parent)
    : HomePart(frame, parent)
    , m_services(services)
    , m_map(map)
{
}

void HomeLocation::checkLocationService()
{
    LocationSource *source = m_services.source;
    if (source && source->hasLocationSupport()) {
        // The other methods take a null m_geo as having no source, so it is set only when the
        // device supports location.
        m_geo = source;
        connect(source, &LocationSource::fixReceived, this, &HomeLocation::geo_updateHandler, Qt::UniqueConnection);
        if (source->isSwitchedOffOrRefused())
            m_frame.openAlert(Gps, QStringLiteral("Gps spento!!"));
        // A source that is switched off is kept too, with its button, so a later request can still
        // get a fix once it is on.
        return;
    }
    m_frame.openAlert(Gps, QStringLiteral("Gps non presente!!"));
    m_positionButtonShown = false;
    emit positionButtonChanged();
}

void HomeLocation::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(BusEvents::activeGps, this, BusEvents::activeGps, [this](const BusEvent &) { activeGps(); });
    bus.addEventListener(BusEvents::startSearchRoute, this, BusEvents::startSearchRoute,
                         [this](const BusEvent &e) { startSearchRoute(e.payload); });
}

void HomeLocation::zoomToCurrentLocation_clickHandler()
{
    zoomToCurrentLocation = true;
    listenForFix();
}

void HomeLocation::activeGps()
{
    listenForFix();
}

void HomeLocation::startSearchRoute(const QString &payload)
{
    // Any payload but the exact text "true" drops a route still waiting, yet a fix is requested
    // all the same.
    _searchRoute = payload == QLatin1String("true");
    listenForFix();
}

void HomeLocation::btnZoomIn_clickHandler()
{
    m_map->zoomIn();
}

void HomeLocation::btnZoomOut_clickHandler()
{
    m_map->zoomOut();
}

// Requests made while listening share the one listener and its next fix; each gives the wait
// its full time again.
void HomeLocation::listenForFix()
{
    if (!m_geo)
        return;
    if (!m_geo->isListening())
        m_geo->startListening();
    if (!m_fixTimeout) {
        m_fixTimeout = m_services.clock.createTimer(this);
        connect(m_fixTimeout, &ClockTimer::timeout, this, &HomeLocation::fixTimeoutHandler);
    }
    m_fixTimeout->stop();
    // With a request at 0 s and another at 20 s, the wait without a fix ends at 50 s.
    m_fixTimeout->start(FixTimeoutMs);
}

// Without this end a switched-off or silent source would keep the request, and its route,
// open for the rest of the run, and a fix arriving much later would open the browser unasked.
void HomeLocation::fixTimeoutHandler()
{
    if (m_geo)
        m_geo->stopListening();
    _searchRoute = false;
    // Read before the flag is cleared: the message box is for the position button, while requests
    // from the bus get only the event.
    const bool askedHere = zoomToCurrentLocation;
    zoomToCurrentLocation = false;
    m_services.bus.dispatchEvent(BusEvents::posizioneNonDisponibile);
    if (askedHere)
        m_frame.openAlert(Gps, QStringLiteral("Posizione non disponibile"));
}

void HomeLocation::geo_updateHandler(const LocationFix &fix)
{
    if (!fix.hasCoordinates()) {
        m_map->positionLayer()->setVisible(false);
    } else {
        showPosition(*fix.latitude, *fix.longitude);
        SharedStore &store = m_services.store;
        // Stored before the event and before searchRoute(), as the route is built from the stored
        // texts and not from the fix.
        store.setValue(StoreKeys::currentLatitude, StoredTexts::positionText(*fix.latitude));
        store.setValue(StoreKeys::currentLongitude, StoredTexts::positionText(*fix.longitude));
        store.setValue(StoreKeys::currentPositionTime, StoredTexts::fixTimeText(m_services.clock.now()));
        m_services.bus.dispatchEvent(BusEvents::updateMyPosition);
        if (m_geo)
            m_geo->stopListening();
        if (m_fixTimeout)
            m_fixTimeout->stop();
    }
    if (_searchRoute)
        searchRoute();
}

void HomeLocation::showPosition(double latitude, double longitude)
{
    // Longitude goes first here, the reverse of this method's own parameters.
    const QPointF point = WebMercator::fromGeographic(longitude, latitude);
    Graphic graphic;
    graphic.geometry.type = Geometry::Point;
    graphic.geometry.wkid = Geometry::WebMercatorWkid;
    graphic.geometry.parts = QList<QList<QPointF>>{QList<QPointF>{point}};
    graphic.symbol = MapStyle::positionMark();
    GraphicsLayer *layer = m_map->positionLayer();
    // Emptied first, so the layer holds one mark, the latest position.
    layer->clear();
    layer->add(graphic);
    layer->setVisible(true);
    // The map moves once per request; later fixes only move the mark.
    if (zoomToCurrentLocation) {
        m_map->centerAt(point);
        zoomToCurrentLocation = false;
    }
}

QString HomeLocation::storedText(const QString &key) const
{
    const SharedStore &store = m_services.store;
    return store.contains(key) ? store.text(key) : QStringLiteral("null");
}

void HomeLocation::searchRoute()
{
    // Cleared first, so the next fix does not open the page again.
    _searchRoute = false;
    const QUrl url =
        routeUrl(m_services.routeSite, storedText(StoreKeys::currentLatitude), storedText(StoreKeys::currentLongitude),
                 storedText(StoreKeys::destinationLatitude), storedText(StoreKeys::destinationLongitude));
    m_services.urlOpener.openUrl(url);
}

QUrl HomeLocation::routeUrl(const QUrl &site, const QString &fromLatitude, const QString &fromLongitude,
                            const QString &toLatitude, const QString &toLongitude)
{
    const auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QUrl url = site;
    QString path = url.path();
    // Trailing slashes are dropped so that a site path of "/" gives "/maps" and not "//maps".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/maps"));
    // One arg() call fills all four places in a single pass. With chained calls the "%2" in an
    // encoded comma, "%2C", would be taken for the second place and overwritten.
    url.setQuery(QStringLiteral("saddr=%1,%2&daddr=%3,%4")
                     .arg(enc(fromLatitude), enc(fromLongitude), enc(toLatitude), enc(toLongitude)),
                 QUrl::StrictMode);
    return url;
}
