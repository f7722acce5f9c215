#include "screens/emergency/SoccorsoView.h"

#include "core/Allodra.h"
#include "platform/DeviceInfo.h"
#include "platform/LocationSource.h"
#include "platform/UrlOpener.h"
#include "screens/shell/LocationSensor.h"
#include "screens/shell/ViewStack.h"

#include <QRegularExpression>

namespace {

const QString Searching = QStringLiteral("Ricerca della posizione in corso...");
const QString NoFix = QStringLiteral("Posizione non rilevata: riprova tra poco.");
const QString LocationOff = QStringLiteral("Localizzazione spenta o non consentita: attivala nelle impostazioni del dispositivo.");

} // namespace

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
                                  [this](const BusEvent &) {
        showStoredPosition();
        setSearch(false, QString());
    });
}

void SoccorsoView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    m_gpsEnabled = locationSensorOf(*app())->hasLocationSensor();
    showStoredPosition();
    fillDeviceLabels();
    listenToLocationSource();
}

// A fix with coordinates reaches the page through the home view's "updateMyPosition"; the
// failures only the source tells.
void SoccorsoView::listenToLocationSource()
{
    LocationSource *source = app()->locationSource();
    if (!source)
        return;
    connect(source, &LocationSource::fixReceived, this, [this](const LocationFix &fix) {
        if (m_searching && !fix.hasCoordinates())
            setSearch(false, NoFix);
    });
    connect(source, &LocationSource::accessChanged, this, [this, source] {
        if (m_searching && source->isSwitchedOffOrRefused())
            setSearch(false, LocationOff);
    });
}

void SoccorsoView::setSearch(bool searching, const QString &text)
{
    if (m_searching == searching && m_searchText == text)
        return;
    m_searching = searching;
    m_searchText = text;
    emit searchChanged();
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
    if (!m_gpsEnabled)
        return;
    const LocationSource *source = app()->locationSource();
    // Switched off, the source would never answer: say so rather than search for ever.
    if (source && source->isSwitchedOffOrRefused())
        setSearch(false, LocationOff);
    else
        setSearch(true, Searching);
    app()->dispatchEvent(QStringLiteral("activeGps"));
}

QString SoccorsoView::callText(const QString &number)
{
    // The number comes from settings and content: only what a dialler reads gets through, so
    // nothing else can reach the call handler's address.
    static const QRegularExpression dial(QRegularExpression::anchoredPattern(QStringLiteral("[0-9+() -]*[0-9][0-9+() -]*")));
    return dial.match(number).hasMatch() ? QStringLiteral("callto://") + number : QString();
}

void SoccorsoView::imgSkype_clickHandler()
{
    const QString text = callText(app()->settings().emergencyNumber);
    if (!text.isEmpty())
        app()->urlOpener().openUrlString(text);
}
