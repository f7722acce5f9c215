#pragma once

#include "platform/LocationSource.h"
#include "screens/home/HomePart.h"

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <QUrl>

class Clock;
class ClockTimer;
class MapModel;
class SharedStore;
class UrlOpener;

// The device's position on the map, kept in the shared store for the emergency page, and the
// route from it to a place. Every request waits for one fix, at most FixTimeoutMs, and then
// stops listening; a wait that ends without a fix drops its route and says so with the bus
// event "posizioneNonDisponibile".
class HomeLocation : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_PROPERTY(bool positionButtonShown READ positionButtonShown NOTIFY positionButtonChanged)
public:
    static constexpr int FixTimeoutMs = 30000;

    // What the position and the route use of the app and the device.
    struct Services
    {
        SharedStore &store; // the position, kept for the other screens, and the route's ends
        EventBus &bus;      // a fix, and a wait that ended without one, are announced here
        Clock &clock;
        LocationSource *source; // null where the device has none
        UrlOpener &urlOpener;   // opens the route's page
        QUrl routeSite;
    };

    HomeLocation(HomeFrame &frame, const Services &services, MapModel *map, QObject *parent);

    // Called once, when the map has loaded: creates `geo` when the device has a source.
    void checkLocationService();
    void registerBusListeners(EventBus &bus) override;

    bool positionButtonShown() const { return m_positionButtonShown; }
    bool hasGeo() const { return m_geo != nullptr; }

    Q_INVOKABLE void zoomToCurrentLocation_clickHandler();
    Q_INVOKABLE void btnZoomIn_clickHandler();
    Q_INVOKABLE void btnZoomOut_clickHandler();
    void activeGps();
    void startSearchRoute(const QString &payload);
    void geo_updateHandler(const LocationFix &fix);
    void searchRoute();
    void fixTimeoutHandler();

    // The directions page from the stored position to the stored destination; each value is
    // percent-encoded, so a stored text cannot add parameters to the address.
    static QUrl routeUrl(const QUrl &site, const QString &fromLatitude, const QString &fromLongitude, const QString &toLatitude,
                         const QString &toLongitude);

    bool zoomToCurrentLocation = false;
    bool _searchRoute = false;

signals:
    void positionButtonChanged();

private:
    void listenForFix();
    void showPosition(double latitude, double longitude);
    QString storedText(const QString &key) const;

    Services m_services;
    MapModel *m_map;
    QPointer<LocationSource> m_geo;
    ClockTimer *m_fixTimeout = nullptr;
    bool m_positionButtonShown = true;
};
