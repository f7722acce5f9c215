/*
 * Runs the emergency page: the stored position and its age, the search for a new one, and the
 * emergency call. A tap on the position button starts a search and sends activeGps on the bus; the
 * search ends with a bus event or with a failure told by the location source. The coordinates
 * shown are read from the store, not from the event or the fix. A call goes through two handlers
 * in turn before the box with the number appears.
 */
#include "screens/emergency/SoccorsoView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/StoredTexts.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/LocationSource.h"
#include "platform/UrlOpener.h"
#include "screens/emergency/PositionAge.h"
#include "screens/shell/LocationSensor.h"
#include "screens/shell/ViewStack.h"

#include <QRegularExpression>

namespace {

const QString Searching = QStringLiteral("Ricerca della posizione in corso...");
const QString NoFix = QStringLiteral("Posizione non rilevata: riprova tra poco.");
const QString Unavailable = QStringLiteral("Posizione non disponibile");
const QString LocationOff =
    QStringLiteral("Localizzazione spenta o non consentita: attivala nelle impostazioni del dispositivo.");

} // namespace

SoccorsoView::SoccorsoView(QObject *parent)
    : ViewBase(parent)
{
    setTitle(QStringLiteral("SOCCORSO"));
}

QString SoccorsoView::emergencyNumber() const
{
    // Without an app the number is empty, which callText() rejects, so callEnabled is false too.
    return app() ? app()->settings().emergencyNumber : QString();
}

void SoccorsoView::initialise()
{
    // The event's content is ignored, so the new position must be in the store before this event
    // is sent. It also clears the message of an earlier failed search.
    app()->bus().addEventListener(BusEvents::updateMyPosition, this, BusEvents::updateMyPosition, [this](const BusEvent &) {
        showStoredPosition();
        setSearch(false, QString());
    });
    app()->bus().addEventListener(BusEvents::posizioneNonDisponibile, this, BusEvents::posizioneNonDisponibile,
                                  [this](const BusEvent &) {
                                      // A failure that arrives when no search is running leaves
                                      // the text as it is.
                                      if (m_searching)
                                          setSearch(false, Unavailable);
                                  });
}

void SoccorsoView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    // Set before fillDeviceLabels(), whose deviceChanged signal is also the one that tells QML
    // about imgGpsEnabled.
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
    m_lat = store().text(StoreKeys::currentLatitude);
    m_long = store().text(StoreKeys::currentLongitude);
    m_fixTime = StoredTexts::fixTime(store().text(StoreKeys::currentPositionTime));
    emit positionChanged();
    keepAgeCurrent();
}

QString SoccorsoView::positionAge() const
{
    // An empty latitude means no position is shown, so a stored time alone gives no age.
    return m_lat.isEmpty() || !app() ? QString() : PositionAge::text(m_fixTime, app()->clock().now());
}

bool SoccorsoView::positionOld() const
{
    return !m_lat.isEmpty() && app() && PositionAge::isOld(m_fixTime, app()->clock().now());
}

// The age is told in minutes: once a minute is enough to keep it true.
void SoccorsoView::keepAgeCurrent()
{
    if (!m_fixTime.isValid())
        return;
    // The timer is made at the first valid time and then reused; each tick starts the next minute,
    // and positionChanged makes QML read positionAge and positionOld again.
    if (!m_ageTimer) {
        m_ageTimer = app()->clock().createTimer(this);
        connect(m_ageTimer, &ClockTimer::timeout, this, [this] {
            emit positionChanged();
            m_ageTimer->start(60000);
        });
    }
    // A new position within a running minute does not push the next tick back.
    if (!m_ageTimer->isActive())
        m_ageTimer->start(60000);
}

void SoccorsoView::fillDeviceLabels()
{
    const DeviceCharacteristics c = app()->device().characteristics();
    // The header's getters read this list by position, lblCpu() at 1 and lblVersion() at 8, so the
    // order must match theirs. The density is rounded to a whole number and the aspect ratio to
    // three significant digits: 1.3333 becomes "1.33".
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
    // Sent after the search state is set, so that an answer arriving during the dispatch finds
    // m_searching true and can end the search. It goes out even when the source is off or refused.
    app()->dispatchEvent(BusEvents::activeGps);
    // Nobody took the request (the map has not loaded, so the home view does not listen yet).
    if (m_searching && source && !source->isListening())
        setSearch(false, Unavailable);
}

namespace {

// The number comes from settings and content: only what a dialler reads gets through, so
// nothing else can reach the call handler's address.
bool dialable(const QString &number)
{
    // The whole text must match and hold at least one digit: "+39 112" passes, while "()", an
    // empty text and "112;1" do not.
    static const QRegularExpression dial(QRegularExpression::anchoredPattern(QStringLiteral("[0-9+() -]*[0-9][0-9+() -]*")));
    return dial.match(number).hasMatch();
}

} // namespace

QString SoccorsoView::callText(const QString &number)
{
    return dialable(number) ? QStringLiteral("callto://") + number : QString();
}

QString SoccorsoView::telText(const QString &number)
{
    // The spaces are removed from a copy, as number is const: "+39 112" becomes "tel:+39112".
    // Brackets and hyphens stay.
    return dialable(number) ? QStringLiteral("tel:") + QString(number).remove(QLatin1Char(' ')) : QString();
}

// One call at a time: a second tap while the system is still answering adds nothing.
void SoccorsoView::imgSkype_clickHandler()
{
    const QString text = callText(emergencyNumber());
    if (text.isEmpty() || m_calling)
        return;
    // Stays true until an attempt succeeds or the dialler has answered, so a tap between the two
    // attempts is ignored as well.
    m_calling = true;
    // A box left from an earlier failed call is closed before the new attempt.
    setDialBoxShown(false);
    app()->urlOpener().openUrlString(text, this, [this](bool opened) {
        if (opened)
            m_calling = false;
        else
            callThroughDialler();
    });
}

void SoccorsoView::callThroughDialler()
{
    app()->urlOpener().openUrlString(telText(emergencyNumber()), this, [this](bool opened) {
        // Cleared on success and failure alike, or no later tap could call again.
        m_calling = false;
        if (!opened)
            setDialBoxShown(true);
    });
}

void SoccorsoView::dialBox_closeHandler()
{
    setDialBoxShown(false);
}

void SoccorsoView::setDialBoxShown(bool shown)
{
    if (m_dialBoxShown == shown)
        return;
    m_dialBoxShown = shown;
    emit dialBoxChanged();
}
