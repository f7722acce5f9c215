/*
 * Fills an emergency page from three sources: the coordinates kept in the shared store, the
 * device's characteristics and the emergency number in the settings. creationComplete() loads the
 * first two once, and each updateMyPosition event reads the coordinates again. The GPS button only
 * sends an event and gets no position back from it; what the page shows comes from the store. The
 * call button opens an address only when callText() accepts the number.
 */
#include "views/SoccorsoView.h"

#include "core/Allodra.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlOpener.h"
#include "views/LocationSensor.h"
#include "views/ViewStack.h"

#include <QRegularExpression>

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
    // Must be set before fillDeviceLabels(), whose deviceChanged signal also announces
    // imgGpsEnabled.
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
    // The order is fixed: the header's getters read this list by index, 0 to 8. A dpi of 159.6
    // shows as 160, a pixel ratio of 1.3333 as 1.33.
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

QString SoccorsoView::callText(const QString &number)
{
    // The number comes from settings and content: only what a dialler reads gets through, so
    // nothing else can reach the call handler's address.
    static const QRegularExpression dial(QRegularExpression::anchoredPattern(QStringLiteral("[0-9+() -]*[0-9][0-9+() -]*")));
    // The middle [0-9] demands at least one digit: "+39 (06) 112" passes, while "()" and "112#"
    // give an empty text.
    return dial.match(number).hasMatch() ? QStringLiteral("callto://") + number : QString();
}

void SoccorsoView::imgSkype_clickHandler()
{
    const QString text = callText(app()->settings().emergencyNumber);
    if (!text.isEmpty())
        app()->urlOpener().openUrlString(text);
}
