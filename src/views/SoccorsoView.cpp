#include "views/SoccorsoView.h"

#include "core/Allodra.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlOpener.h"
#include "views/LocationSensor.h"
#include "views/ViewStack.h"

#include <QUrl>

SoccorsoView::SoccorsoView(QObject *parent)
    : ViewBase(parent)
{
    setTitle(QStringLiteral("SOCCORSO"));
}

QString SoccorsoView::emergencyNumber() const
{
    return app() ? app()->settings().emergencyNumber : QString();
}

void SoccorsoView::initialise()
{
    app()->bus().addEventListener(QStringLiteral("updateMyPosition"), this, QStringLiteral("updateMyPosition"),
                                  [this](const BusEvent &) { showStoredPosition(); });
}

void SoccorsoView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    m_gpsEnabled = locationSensorOf(*app())->hasLocationSensor();
    showStoredPosition();
    fillDeviceLabels();
}

void SoccorsoView::showStoredPosition()
{
    m_lat = store().text(QStringLiteral("currentLatitude"));
    m_long = store().text(QStringLiteral("currentLongitude"));
    emit positionChanged();
}

void SoccorsoView::fillDeviceLabels()
{
    const DeviceCharacteristics c = app()->device().characteristics();
    m_device = {c.operatingSystem,
                c.cpu,
                c.manufacturer,
                QString::number(qRound(c.dpi)),
                QString::number(c.pixelAspectRatio, 'g', 3),
                QString::number(c.screenResolutionX),
                QString::number(c.screenResolutionY),
                c.touchscreenType,
                c.version};
    emit deviceChanged();
}

void SoccorsoView::imgGps_clickHandler()
{
    if (m_gpsEnabled)
        app()->dispatchEvent(QStringLiteral("activeGps"));
}

QUrl SoccorsoView::callUrl(const QString &number)
{
    // QUrl refuses the "+" of an international number as a host, so "callto://+39..." cannot
    // be built; the number goes in the path, the form call handlers read the same way.
    QUrl url;
    url.setScheme(QStringLiteral("callto"));
    url.setPath(number);
    return url;
}

void SoccorsoView::imgSkype_clickHandler()
{
    app()->urlOpener().openUrl(callUrl(app()->settings().emergencyNumber));
}
