/*
 * Fetches the alert bulletin, keeps the last one read whole, and feeds its levels to the map
 * icons, the shared store and the alert panels. A load first asks for a connectivity check; its
 * report leads to a request or to a noted failure. Both outcomes normally end in showLast, which
 * picks the kept bulletin if it belongs to the chosen municipality, and publish, which sets icons,
 * store values and notices together. The panels take the levels from the shared store, so it must
 * be filled before a bus event tells them to look.
 */
#include "screens/home/HomeAlerts.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/EncryptedStore.h"
#include "core/EventBus.h"
#include "core/SharedStore.h"
#include "domain/AlertFeed.h"
#include "domain/AlertSpeech.h"
#include "domain/StoredChoice.h"
#include "platform/Clock.h"
#include "screens/alerts/AlertTabs.h"
#include "screens/alerts/BulletinFault.h"
#include "screens/home/HomeFrame.h"

#include "net/Request.h"
#include "net/UrlJoin.h"

namespace {

const QString BoxTitle = QStringLiteral("errore xml");

// Grey, with a sign that is no level: the level is not known.
QVariantMap unknownIcons()
{
    QVariantMap map;
    for (const RiskType &type : AlertFeed::riskTypes())
        map.insert(type.icon, type.iconPrefix + QStringLiteral("nd.png"));
    return map;
}

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd/MM/yyyy 'alle' HH:mm"));
}

} // namespace

const QString HomeAlerts::KeyNotice = QStringLiteral("avvisoBollettino");
const QString HomeAlerts::KeyDetail = QStringLiteral("dettaglioBollettino");
const QString HomeAlerts::TextUnavailable = QStringLiteral("Bollettino non disponibile");
// Ends in a space because the issue text is appended directly.
const QString HomeAlerts::TextLastAvailable = QStringLiteral("Ultimo bollettino disponibile: ");

// The icons start as unknown, since no level has been read yet; the kept bulletin is read from
// disk at the first showLast, not here.
HomeAlerts::HomeAlerts(HomeFrame &frame, const Services &services, QObject *parent)
    : HomePart(frame, parent)
    , m_services(services)
    , m_alertIcons(unknownIcons())
    , m_tabs(new AlertTabs(this))
{
    connect(m_tabs, &AlertTabs::todayTapped, this, &HomeAlerts::viewnavigator2_clickHandler);
    connect(m_tabs, &AlertTabs::tomorrowTapped, this, &HomeAlerts::viewnavigator1_clickHandler);
}

void HomeAlerts::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(BusEvents::reloadXML, this, BusEvents::reloadXML, [this](const BusEvent &) { reloadXML(); });
    bus.addEventListener(BusEvents::hideShowAllerta, this, BusEvents::hideShowAllerta,
                         [this](const BusEvent &) { hideShowAllerta(); });
}

// Requests nothing itself: the answer has to come back through onConnectivityChecked.
void HomeAlerts::loadXml()
{
    emit connectivityCheckWanted();
}

void HomeAlerts::onConnectivityChecked(bool reachable)
{
    // Recorded before the request goes out, because the fault handler reads it to decide on a
    // resend.
    m_lastCheckReachable = reachable;
    if (reachable)
        requestFeed();
    else
        noteFailure();
}

// Does not look at the network state. Called while the last check was negative, or before any
// check, it gets one attempt and no resends.
void HomeAlerts::requestFeed()
{
    send(0);
}

void HomeAlerts::send(int resends)
{
    // The bulletin reader reports a body it cannot read in its own box.
    const QUrl url = AlertFeed::bulletinUrl(m_services.mapServer);
    Request *request = Request::get(m_services.network, url, RequestOptions{}, this);
    // The count is captured by value, so each request knows how many resends came before it.
    connect(request, &Request::finished, this, [this, request, resends] {
        if (!request->ok()) {
            loadxmlFile_faultHandler(*request, resends);
            return;
        }
        loadxmlFile_resultHandler(request->body());
    });
}

void HomeAlerts::loadxmlFile_faultHandler(const Request &request, int resends)
{
    // Counts 0, 1 and 2 lead to another request and 3 gives up, so one load makes at most four. A
    // check that meanwhile reports the network unreachable ends the series early.
    if (m_lastCheckReachable && resends < MaxResends) {
        send(resends + 1);
        return;
    }
    // Must come before the box: it brings m_available up to date, and the text depends on it.
    noteFailure();
    m_frame.openAlert(BoxTitle, BulletinFault::text(request.error(), m_available));
}

void HomeAlerts::loadxmlFile_resultHandler(const QByteArray &body)
{
    // Without a stored area the levels cannot be worked out, so the answer is dropped and the
    // display stays as it is.
    const std::optional<QString> area = StoredChoice::storedArea(m_services.secure);
    if (!area)
        return;
    const AlertFeed::Outcome outcome = AlertFeed::process(body, *area, arrLivelliAllerta);
    if (outcome.ok()) {
        const StoredChoice choice = StoredChoice::read(m_services.secure);
        // Keeping comes first, as it fills the shared store that the event below points the panels
        // to. publish sends no event of its own for a fresh bulletin, so they are told once.
        keep(StoredBulletin{choice.resIdComuneSelezionato, choice.resNomeComuneSelezionato, *area, outcome.dataEmissioneXml,
                            outcome.dataCreazioneXml, now(), *outcome.arrResultRischioOggi, *outcome.arrResultRischioDomani});
        emit bulletinArrived(body, arrLivelliAllerta);
        m_services.bus.dispatchEvent(BusEvents::showInfoOggi, StoreKeys::arrResultRischioOggi);
        return;
    }
    SharedStore &store = m_services.store;
    if (outcome.datesRead) {
        store.setValue(StoreKeys::dataEmissioneXml, outcome.dataEmissioneXml);
        store.setValue(StoreKeys::dataCreazioneXml, outcome.dataCreazioneXml);
    }
    if (outcome.arrResultRischioOggi) {
        // Today's levels of a bulletin broken further on are shown, as today's results.
        m_alertIcons = outcome.icons;
        // Set before alertIconsChanged, because alertNames builds its phrases from this list when
        // the signal makes it read again. These levels go neither into m_last nor to disk, so the
        // next showLast replaces them.
        arrResultRischioOggi = *outcome.arrResultRischioOggi;
        store.setValue(StoreKeys::arrResultRischioOggi, DayResults::toVariantList(arrResultRischioOggi));
        m_available = true;
        emit alertIconsChanged();
    } else {
        noteFailure();
    }
    m_frame.openAlert(BoxTitle, outcome.error);
}

void HomeAlerts::keep(const StoredBulletin &bulletin)
{
    m_last = bulletin;
    // Stops showLast from reading the file over the bulletin just set.
    m_storedRead = true;
    // Must be set before showLast, or the new bulletin would be announced as merely the last
    // available one.
    m_fresh = true;
    // A bulletin that cannot be kept is still shown; the next start then has none.
    bulletin.write(StoredBulletin::fileIn(m_services.dataDir));
    showLast();
}

void HomeAlerts::noteFailure()
{
    // The kept bulletin may still be shown, but from now on with the notice that it is the last
    // available.
    m_fresh = false;
    m_lastFailure = now();
    showLast();
}

QDateTime HomeAlerts::now() const
{
    return m_services.clock.now();
}

void HomeAlerts::showLast()
{
    // The file is read at most once per run; after that m_last is the copy in use.
    if (!m_storedRead) {
        m_storedRead = true;
        m_last = StoredBulletin::read(StoredBulletin::fileIn(m_services.dataDir));
    }
    // Read anew each time, since the municipality may have changed. A bulletin for another one
    // stays in m_last unshown, and appears again if the choice returns to it.
    const StoredChoice choice = StoredChoice::read(m_services.secure);
    const bool forChoice = m_last && StoredChoice::storedArea(m_services.secure)
                           && m_last->isFor(choice.resIdComuneSelezionato, choice.resCodiceAreaComuneSelezionato);
    publish(forChoice ? &*m_last : nullptr);
}

AlertIcons HomeAlerts::alertNames() const
{
    QVariantMap names;
    for (const RiskType &type : AlertFeed::riskTypes())
        names.insert(type.icon,
                     AlertSpeech::phrase(type.word, QStringLiteral("oggi"), AlertSpeech::find(arrResultRischioOggi, type.word)));
    return AlertIcons::from(names);
}

void HomeAlerts::publish(const StoredBulletin *shown)
{
    SharedStore &store = m_services.store;
    // Compared at the end, to tell the panels when the notice, the detail or the availability has
    // changed.
    const QString before = m_notice + m_detail + QString::number(m_available);
    m_day.clear();
    m_available = shown != nullptr;
    if (shown) {
        m_alertIcons = AlertFeed::icons(shown->oggi);
        arrResultRischioOggi = shown->oggi;
        arrResultRischioDomani = shown->domani;
        store.setValue(StoreKeys::dataEmissioneXml, shown->dataEmissioneXml);
        store.setValue(StoreKeys::dataCreazioneXml, shown->dataCreazioneXml);
        store.setValue(StoreKeys::arrResultRischioOggi, DayResults::toVariantList(arrResultRischioOggi));
        store.setValue(StoreKeys::arrResultRischioDomani, DayResults::toVariantList(arrResultRischioDomani));
        m_notice = m_fresh ? QString() : TextLastAvailable + shown->issueText();
        const QDate day = shown->day();
        // Only a past day gets this line. If the bulletin is for the 3rd and today is the 5th,
        // «Oggi» is given as the 3rd and «Domani» as the 4th. A future day gets only the line
        // beside the icons, set below.
        m_detail = day.isValid() && day < now().date()
                       ? QStringLiteral("Bollettino di un giorno passato: «Oggi» è il %1, «Domani» il %2")
                             .arg(dayText(day), dayText(day.addDays(1)))
                       : QString();
        if (day.isValid() && day != now().date())
            m_day = QStringLiteral("Bollettino del ") + dayText(day);
        watchMidnight(day);
    } else {
        // Every level and date is emptied, in the store too, so the panels cannot go on showing
        // another municipality's.
        m_alertIcons = unknownIcons();
        arrResultRischioOggi.clear();
        arrResultRischioDomani.clear();
        for (const QLatin1String key : {StoreKeys::dataEmissioneXml, StoreKeys::dataCreazioneXml, StoreKeys::arrResultRischioOggi,
                                        StoreKeys::arrResultRischioDomani})
            store.setValue(QLatin1String(key), QVariant());
        m_notice = TextUnavailable;
        // The failure time is invalid until something has failed in this run.
        m_detail = m_lastFailure.isValid() ? QStringLiteral("Ultimo tentativo, non riuscito: ") + timeText(m_lastFailure)
                                           : QStringLiteral("In attesa del primo bollettino");
    }
    store.setValue(KeyNotice, m_notice.isEmpty() ? QVariant() : QVariant(m_notice));
    store.setValue(KeyDetail, m_detail.isEmpty() ? QVariant() : QVariant(m_detail));
    emit alertIconsChanged();
    // An open panel follows; a fresh bulletin tells it itself.
    if (before != m_notice + m_detail + QString::number(m_available) && !m_fresh)
        m_services.bus.dispatchEvent(BusEvents::showInfoOggi, StoreKeys::arrResultRischioOggi);
}

void HomeAlerts::watchMidnight(const QDate &day)
{
    // An invalid day also ends here. For a day other than today the icons already carry its date,
    // so midnight changes nothing.
    if (day != now().date())
        return;
    // Created and connected once, so that a timeout calls showLast once however often the watch is
    // renewed.
    if (!m_midnight) {
        m_midnight = m_services.clock.createTimer(this);
        connect(m_midnight, &ClockTimer::timeout, this, &HomeAlerts::showLast);
    }
    const QDateTime midnight(now().date().addDays(1), QTime(0, 0));
    m_midnight->stop();
    // The extra second makes sure the date has changed when showLast compares it: at 23:59:30 the
    // wait is 30000 + 1000 ms.
    m_midnight->start(int(now().msecsTo(midnight)) + 1000);
}

// Opens the panel with what is already known, without waiting for the new bulletin; that one
// reaches it later through showInfoOggi.
void HomeAlerts::btnAllerta_clickHandler()
{
    loadXml();
    emit alertPanelOpened();
    m_frame.setState(QStringLiteral("ShowAllerta"));
    m_services.store.setValue(StoreKeys::previusStateAllerta, QStringLiteral("ShowAllerta"));
    // Today's panel is built, or shown again, after the state is recorded, so its own state wins.
    m_tabs->setOpen(true);
    m_tabs->create();
}

void HomeAlerts::reloadXML()
{
    emit registrationUpdateWanted();
    loadXml();
}

// Undoes what btnAllerta_clickHandler set, and goes back to the first tab for the next opening.
void HomeAlerts::hideShowAllerta()
{
    m_frame.setState(QStringLiteral("Base"));
    m_tabs->setOpen(false);
    m_tabs->setSelectedIndex(0);
    // Kept, the panel's state would claim the back key on every screen after it.
    m_services.store.setValue(StoreKeys::previusStateAllerta, QVariant());
    emit alertPanelClosed();
}

// Number 2 is today's tab and number 1 tomorrow's. The event carries the store key of the levels,
// not the levels themselves.
void HomeAlerts::viewnavigator2_clickHandler()
{
    m_tabs->setLabelColor(QStringLiteral("#FF6A00"));
    m_services.bus.dispatchEvent(BusEvents::showInfoOggi, StoreKeys::arrResultRischioOggi);
}

void HomeAlerts::viewnavigator1_clickHandler()
{
    m_tabs->setLabelColor(QStringLiteral("#FF6A00"));
    m_services.bus.dispatchEvent(BusEvents::showInfoDomani, StoreKeys::arrResultRischioDomani);
}
