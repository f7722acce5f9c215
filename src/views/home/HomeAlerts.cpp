/*
 * Fetches the alert bulletin, turns it into results for today and tomorrow, and opens and closes
 * the alert panel. Loading starts by asking for a connectivity check; a reachable report leads to
 * the HTTP request, whose answer is processed for the stored area. The results go into members and
 * the shared store before the event for today's panel is sent. Bus events can trigger a reload or
 * close the panel.
 */
#include "views/home/HomeAlerts.h"

#include "core/Allodra.h"
#include "domain/AlertFeed.h"
#include "views/alerts/AlertTabs.h"
#include "views/home/HomeFrame.h"
#include "views/home/StoredChoice.h"

#include "net/Request.h"
#include "net/UrlJoin.h"

namespace {

const QString BoxTitle = QStringLiteral("errore xml");

// Gives each risk type its level 0 picture, so the icons have a value before a bulletin is read: a
// prefix "a" yields "a0.png".
QVariantMap levelZeroIcons()
{
    QVariantMap map;
    for (const RiskType &type : AlertFeed::riskTypes())
        map.insert(type.icon, type.iconPrefix + QStringLiteral("0.png"));
    return map;
}

} // namespace

HomeAlerts::HomeAlerts(HomeFrame &frame, QObject *parent)
    : HomePart(frame, parent)
    , m_alertIcons(levelZeroIcons())
    , m_tabs(new AlertTabs(this))
{
    // The handler numbers run against the days: viewnavigator2 is today and viewnavigator1 is
    // tomorrow.
    connect(m_tabs, &AlertTabs::todayTapped, this, &HomeAlerts::viewnavigator2_clickHandler);
    connect(m_tabs, &AlertTabs::tomorrowTapped, this, &HomeAlerts::viewnavigator1_clickHandler);
}

void HomeAlerts::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(QStringLiteral("reloadXML"), this, QStringLiteral("reloadXML"),
                         [this](const BusEvent &) { reloadXML(); });
    bus.addEventListener(QStringLiteral("hideShowAllerta"), this, QStringLiteral("hideShowAllerta"),
                         [this](const BusEvent &) { hideShowAllerta(); });
}

void HomeAlerts::loadXml()
{
    emit connectivityCheckWanted();
}

void HomeAlerts::onConnectivityChecked(bool reachable)
{
    m_lastCheckReachable = reachable;
    if (reachable)
        requestFeed();
}

void HomeAlerts::requestFeed()
{
    send(0);
}

// The count travels with each request instead of sitting in a member, so overlapping requests keep
// separate counts.
void HomeAlerts::send(int resends)
{
    // The bulletin reader reports a body it cannot read in its own box.
    const QUrl url = Net::joinUrl(app().settings().mapServerUrl, "/allodra/allerta.xml");
    Request *request = Request::get(app().network(), url, RequestOptions{}, this);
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
    // With MaxResends at 3, counts 0, 1 and 2 send again and count 3 falls through to the box,
    // which makes four requests in all. If the last check was not reachable, the first fault is
    // reported at once.
    if (m_lastCheckReachable && resends < MaxResends) {
        send(resends + 1);
        return;
    }
    const QStringList items = {
        QStringLiteral("Event Target: HTTP GET ") + request.url().toDisplayString(),
        QStringLiteral("Event Type: fault"),
        QStringLiteral("Fault Code: ") + request.error().codeText(),
        QStringLiteral("Fault Info: ") + request.error().text,
    };
    const QString text = QStringLiteral("Errore:") + items.join(QStringLiteral("\n\n"));
    m_frame.openAlert(BoxTitle, text);
}

void HomeAlerts::loadxmlFile_resultHandler(const QByteArray &body)
{
    // Without a stored area the body is dropped silently, and the earlier results and icons stay.
    const std::optional<QString> area = StoredChoice::storedArea(app().encryptedStore());
    if (!area)
        return;
    const AlertFeed::Outcome outcome = AlertFeed::process(body, *area, arrLivelliAllerta);
    SharedStore &store = m_frame.sharedStore();
    // Each part is saved on its own and before the error check, so an outcome with an error still
    // keeps what was read; a missing part leaves its old value in place.
    if (outcome.datesRead) {
        store.setValue(QStringLiteral("dataEmissioneXml"), outcome.dataEmissioneXml);
        store.setValue(QStringLiteral("dataCreazioneXml"), outcome.dataCreazioneXml);
    }
    if (outcome.arrResultRischioOggi) {
        m_alertIcons = outcome.icons;
        emit alertIconsChanged();
        arrResultRischioOggi = *outcome.arrResultRischioOggi;
        store.setValue(QStringLiteral("arrResultRischioOggi"), DayResults::toVariantList(arrResultRischioOggi));
    }
    if (outcome.arrResultRischioDomani) {
        arrResultRischioDomani = *outcome.arrResultRischioDomani;
        store.setValue(QStringLiteral("arrResultRischioDomani"), DayResults::toVariantList(arrResultRischioDomani));
    }
    if (!outcome.ok()) {
        m_frame.openAlert(BoxTitle, outcome.error);
        return;
    }
    // The event names the key written above, so the store has to be filled first.
    app().dispatchEvent(QStringLiteral("showInfoOggi"), QStringLiteral("arrResultRischioOggi"));
}

void HomeAlerts::btnAllerta_clickHandler()
{
    loadXml();
    app().dispatchEvent(QStringLiteral("changeIconClose"), QStringLiteral("True"));
    m_frame.setState(QStringLiteral("ShowAllerta"));
    m_frame.sharedStore().setValue(QStringLiteral("previusStateAllerta"), QStringLiteral("ShowAllerta"));
    // Today's panel is built after the state is recorded, so its own state name wins.
    m_tabs->create();
}

void HomeAlerts::reloadXML()
{
    emit registrationUpdateWanted();
    loadXml();
}

void HomeAlerts::hideShowAllerta()
{
    m_frame.setState(QStringLiteral("Base"));
    // Back to the first tab, so the selection left by the user does not carry over to a later
    // opening.
    m_tabs->setSelectedIndex(0);
    emit alertPanelClosed();
}

void HomeAlerts::viewnavigator2_clickHandler()
{
    m_tabs->setLabelColor(QStringLiteral("#FF6A00"));
    app().dispatchEvent(QStringLiteral("showInfoOggi"), QStringLiteral("arrResultRischioOggi"));
}

void HomeAlerts::viewnavigator1_clickHandler()
{
    m_tabs->setLabelColor(QStringLiteral("#FF6A00"));
    app().dispatchEvent(QStringLiteral("showInfoDomani"), QStringLiteral("arrResultRischioDomani"));
}
