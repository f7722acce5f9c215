/*
 * Drives the home view's alert handling with a fake reachability probe and a sandbox server, then
 * checks the store, the icons, the spoken names and the message box. Each test builds its own
 * Home, which leaves one probe check pending; reporting that check as reachable leads to a
 * bulletin request, and reporting it as unreachable leads to the restart message. Answers arrive
 * through the event loop, so a test waits with a QTRY macro for one visible effect and then reads
 * the rest directly. Two string lists record the bus events for today and tomorrow, which shows
 * which day was announced and how often.
 */
#include "AlertFixture.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "domain/AlertFeed.h"
#include "net/Request.h"
#include "screens/alerts/AlertTabs.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeConnectivity.h"
#include "screens/home/HomeRegistration.h"
#include "screens/shell/MessageBox.h"

#include "Bulletin.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString FeedPath = QString::fromLatin1(Bulletin::Path);

// The home view after its map has loaded, with the demo alert levels.
struct Home : AlertFixture
{
    explicit Home(const QString &areas = QStringLiteral("ITA1;ITA2"))
        : AlertFixture(areas)
    {
        // The demo levels go in before start, so they are in place before any bulletin can be
        // reduced against them. The two listeners are added last: whatever start or the load
        // handler announces is not in the lists, and an empty list means nothing was announced
        // since construction.
        view.setApp(&app->app());
        view.alerts().arrLivelliAllerta = demoLevels();
        view.start();
        view.myMap_loadHandler();
        listen(BusEvents::showInfoOggi, &oggi);
        listen(BusEvents::showInfoDomani, &domani);
    }
    SharedStore &store() { return view.store(); }
    // Decodes a new list at each call. Keep the result in a named variable before passing it to
    // recordOf, because a pointer into the temporary would dangle at the end of the statement.
    DayResult today() { return DayResults::fromVariant(store().value(StoreKeys::arrResultRischioOggi)); }
    // Counts what reached the server, so each resend adds one.
    int feedRequests() { return int(server->recorded(FeedPath).size()); }
    // A bulletin request is sent at once when asked for, and lives until its answer.
    bool feedInFlight() { return !view.alerts().findChildren<Request *>().isEmpty(); }

    // Being a member of the derived struct, the view is destroyed before the fixture's app, whose
    // address it was given in setApp.
    BasicMapHomeView view;
    QStringList oggi;
    QStringList domani;
};

// Gives the first record of that risk, or nullptr when the day has none. The pointer refers into
// the caller's list and is valid as long as that list lives unchanged.
const AlertRecord *recordOf(const DayResult &day, const QString &type)
{
    for (const AlertRecord &r : day) {
        if (r.TitoloRischio == type)
            return &r;
    }
    return nullptr;
}

} // namespace

class TestHomeAlerts : public QObject
{
    Q_OBJECT
private slots:
    void reachableCheckLoadsTheBulletin();
    void noMunicipalityChangesNothing();
    void brokenBulletinKeepsEarlierDays();
    void failedRequest_data();
    void failedRequest();
    void unreachableNetworkAsksForRestart();
    void networkBackWhileBoxOpenStillExits();
    void everyTriggerStartsItsOwnCheck();
    void alertStateComesAndGoes();
    void tapsInsideTheTabs();
};

// Follows one successful round from the pending check to the icons. The wait on home.oggi is the
// point of synchronisation: the checks after it do not wait, so store, icons and names must be
// filled by the time the event has been seen.
void TestHomeAlerts::reachableCheckLoadsTheBulletin()
{
    Home home;
    QCOMPARE(home.app->reachability.checks.size(), 1);
    QCOMPARE(home.app->reachability.checks.first(), home.app->settings.probeUrl);
    home.app->reachability.report(true);
    // The event carries the store key of the day's records, not the records themselves. Comparing
    // the whole list also proves that today was announced exactly once.
    QTRY_COMPARE(home.oggi, QStringList{StoreKeys::arrResultRischioOggi});

    QCOMPARE(home.store().text(StoreKeys::dataEmissioneXml), QStringLiteral("23/12/2026 ore 13:00"));
    const DayResult today = home.today();
    QCOMPARE(today.size(), 7);
    // ITA1 and ITA2: the higher level of the two areas, per risk.
    QCOMPARE(today.first().TitoloRischio, QStringLiteral("vento"));
    QCOMPARE(today.first().Codice, QStringLiteral("3"));
    QCOMPARE(today.first().CodiceArea, QStringLiteral("ITA2"));
    QCOMPARE(recordOf(today, QStringLiteral("idrogeologico"))->Codice, QStringLiteral("2"));
    QCOMPARE(recordOf(today, QStringLiteral("mareggiate"))->Colore, QStringLiteral("0x00A651"));
    QCOMPARE(home.view.alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
             QStringLiteral("assets/Alerts/Vento_3.png"));
    QCOMPARE(home.view.alerts().alertIcons().value(QStringLiteral("btnNeve")).toString(),
             QStringLiteral("assets/Alerts/Neve_0.png"));
    QCOMPARE(home.view.alerts().alertNames().btnVento, QStringLiteral("Vento, oggi: livello 3, allerta rossa, ")
                                                           + recordOf(today, QStringLiteral("vento"))->Descizione.toLower());
    // Tomorrow's records are stored in the same round, with vento at 2 instead of 3, yet no event
    // announces them: the domani list stays empty until a tab is tapped.
    QCOMPARE(DayResults::fromVariant(home.store().value(StoreKeys::arrResultRischioDomani)).first().Codice, QStringLiteral("2"));
    QVERIFY(!home.view.titleWindow1()->shown());
    QVERIFY(home.domani.isEmpty());
}

void TestHomeAlerts::noMunicipalityChangesNothing()
{
    // The demo bulletin goes straight into the result handler, without probe or server, so it is
    // the handler itself that must leave everything alone when there are no area codes. The icons
    // then keep their _nd picture, which is spoken as "non disponibile", and not level 0.
    Home home{QString()};
    home.view.alerts().loadxmlFile_resultHandler(Bulletin::demo());
    QVERIFY(!home.store().contains(StoreKeys::dataEmissioneXml));
    QVERIFY(!home.store().contains(StoreKeys::arrResultRischioOggi));
    QVERIFY(home.oggi.isEmpty());
    QVERIFY(!home.view.titleWindow1()->shown());
    QCOMPARE(home.view.alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
             QStringLiteral("assets/Alerts/Vento_nd.png"));
    QCOMPARE(home.view.alerts().alertNames().btnVento, QStringLiteral("Vento, oggi: non disponibile"));
}

void TestHomeAlerts::brokenBulletinKeepsEarlierDays()
{
    Home home;
    // A good bulletin is taken first and its records and icons are kept as the expected values.
    // The broken one carries the issue text 24/12, so a handler that stored the date before it had
    // checked the levels would be caught by the comparison with 23/12/2026 below.
    home.view.alerts().loadxmlFile_resultHandler(Bulletin::demo());
    const QVariant today = home.store().value(StoreKeys::arrResultRischioOggi);
    const QVariantMap icons = home.view.alerts().alertIcons();

    Bulletin::of(*home.server)
        ->setXml("<documento><emissione>24/12</emissione><creazione>X</creazione>"
                 "<rischi><rischio name=\"vento\"/></rischi></documento>");
    home.app->reachability.report(true);
    QTRY_VERIFY(home.view.titleWindow1()->shown());
    QCOMPARE(home.view.titleWindow1()->title(), QStringLiteral("errore xml"));
    QVERIFY(!home.view.titleWindow1()->text().isEmpty());
    // The levels kept are shown with their own date, marked as the last available.
    QCOMPARE(home.store().text(StoreKeys::dataEmissioneXml), QStringLiteral("23/12/2026 ore 13:00"));
    QCOMPARE(home.store().value(StoreKeys::arrResultRischioOggi), today);
    QCOMPARE(home.view.alerts().alertIcons(), icons);
    QCOMPARE(home.view.alerts().bulletinNotice(), QStringLiteral("Ultimo bollettino disponibile: 23/12/2026 ore 13:00"));
}

void TestHomeAlerts::failedRequest_data()
{
    // A failures value of -1 makes the fault permanent. With 2, the first two requests fail and
    // the third is answered, hence 3 requests and no message. In the last row the unreachable
    // network stops the resends, so the count stays at 1 although the fault would go on.
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("unreachableMeanwhile");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("reported");
    QTest::newRow("fails every time") << -1 << false << 1 + HomeAlerts::MaxResends << true;
    QTest::newRow("fails twice, then answers") << 2 << false << 3 << false;
    QTest::newRow("network found unreachable meanwhile") << -1 << true << 1 << true;
}

void TestHomeAlerts::failedRequest()
{
    QFETCH(int, failures);
    QFETCH(bool, unreachableMeanwhile);
    Home home;
    Fault fault = Fault::fromName(QStringLiteral("error"));
    fault.times = failures;
    home.server->setFault(FeedPath, fault);

    home.app->reachability.report(true);
    if (unreachableMeanwhile) {
        // The network change starts a second check while the first request is still unanswered,
        // since nothing has waited in between. The negative report then belongs to that second
        // check and puts the no-connection message up before the bulletin's fault can be reported.
        home.view.connectivity().onNetworkChange();
        home.app->reachability.report(false);
    }
    QFETCH(bool, reported);
    if (unreachableMeanwhile) {
        // The bulletin's fault waits behind the no-connection message.
        QTRY_COMPARE(home.view.titleWindow1()->waiting(), 1);
        QCOMPARE(home.view.titleWindow1()->title(), QStringLiteral("Connessione"));
        home.view.titleWindow1()->close();
    }
    if (reported)
        QTRY_COMPARE(home.view.titleWindow1()->title(), QStringLiteral("errore xml"));
    else
        QTRY_COMPARE(home.oggi.size(), 1);
    // The last request has been judged, so none is left to arrive.
    QFETCH(int, requests);
    QTRY_COMPARE(home.feedRequests(), requests);
    if (!reported) {
        QVERIFY(!home.view.titleWindow1()->shown());
        return;
    }
    // The message has four parts separated by blank lines: target, type, code and info. The split
    // depends on no part containing a blank line of its own.
    const QStringList items = home.view.titleWindow1()->text().split(QStringLiteral("\n\n"));
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0), QStringLiteral("Errore:Event Target: bollettino di allerta"));
    QCOMPARE(items.at(1), QStringLiteral("Event Type: risposta di errore del server"));
    QCOMPARE(items.at(2), QStringLiteral("Fault Code: Il server ha risposto con il codice 500 (errore interno del server)."));
    QVERIFY(items.at(3).startsWith(QStringLiteral("Fault Info: Il bollettino di allerta non è stato ricevuto")));
    QVERIFY(!home.view.alerts().bulletinAvailable());
    // The no-connection message, once closed, took its restart with it.
    QVERIFY(!home.view.restartPending());
    // The single exit comes from closing the no-connection message above. A bulletin fault alone
    // never asks for a restart, so the other rows expect 0.
    QCOMPARE(home.app->appExit.exits, unreachableMeanwhile ? 1 : 0);
}

void TestHomeAlerts::unreachableNetworkAsksForRestart()
{
    Home home;
    // The message appears within the report call itself, so no wait is needed, and no bulletin
    // request is started for an unreachable network.
    home.app->reachability.report(false);
    MessageBox *box = home.view.titleWindow1();
    QVERIFY(box->shown());
    QCOMPARE(box->title(), QStringLiteral("Connessione"));
    QCOMPARE(box->text(), QStringLiteral("Connessione assente!! \n Riavviare applicazione"));
    QVERIFY(!home.feedInFlight());
    box->close();
    QCOMPARE(home.app->appExit.exits, 1);
}

void TestHomeAlerts::networkBackWhileBoxOpenStillExits()
{
    Home home;
    home.app->reachability.report(false);
    home.app->networkChange.change();
    QCOMPARE(home.app->reachability.checks.size(), 2);
    // The second check succeeds and its bulletin is shown behind the open box. The restart belongs
    // to the box and not to the present state of the network, so closing it still exits.
    home.app->reachability.report(true);
    QTRY_COMPARE(home.oggi.size(), 1);
    QVERIFY(home.view.titleWindow1()->shown());
    home.view.titleWindow1()->close();
    QCOMPARE(home.app->appExit.exits, 1);
}

void TestHomeAlerts::everyTriggerStartsItsOwnCheck()
{
    Home home;
    FakeReachability &probe = home.app->reachability;
    QCOMPARE(probe.checks.size(), 1); // creation
    // Six checks in all: one at creation, one for the network change, two for the two taps, one
    // for reloadXML and one for the enter button. The second tap counts although the panel is
    // already open, and no request goes out before a check has been reported.
    home.app->networkChange.change();
    home.view.btnAllerta_clickHandler();
    home.view.btnAllerta_clickHandler();
    home.app->app().dispatchEvent(BusEvents::reloadXML, QString());
    QVERIFY(home.view.registration()._updateSQl);
    home.view.setApplicationReady();
    home.view.btnEntra_clickHandler();
    QCOMPARE(probe.checks.size(), 6);
    QVERIFY(!home.feedInFlight());

    // Overlapping checks: each report is judged on its own.
    probe.report(false);
    probe.report(true);
    QVERIFY(home.view.titleWindow1()->shown());
    QTRY_COMPARE(home.feedRequests(), 1);
}

void TestHomeAlerts::alertStateComesAndGoes()
{
    Home home;
    // The tabs object can be reached from the start, but created stays false until the view enters
    // ShowAllerta.
    AlertTabs *tabs = home.view.alerts().ttbShowAllerta();
    QVERIFY(!tabs->created());
    home.view.setCurrentState(QStringLiteral("Base"));
    home.view.btnAllerta_clickHandler();
    QCOMPARE(home.view.currentState(), QStringLiteral("ShowAllerta"));
    QCOMPARE(home.store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllerta"));
    QVERIFY(tabs->created());
    QVERIFY(home.view.closeButtonVisible());
    QCOMPARE(home.view.closeButtonIcon(), QStringLiteral("assets/low-res/back.png"));
    QVERIFY(home.view.visibility().value(QStringLiteral("ttbShowAllerta")));
    QVERIFY(!home.view.visibility().value(QStringLiteral("btnVento")));

    // The second tab is selected so that closing has something to undo: the panel must open on
    // index 0 the next time.
    tabs->setSelectedIndex(1);
    home.view.btnClose_clickHandler();
    QCOMPARE(home.view.currentState(), QStringLiteral("Base"));
    QCOMPARE(tabs->selectedIndex(), 0);
    QVERIFY(!home.view.closeButtonVisible());
    // The panel's state goes with the panel: the back key and the close button are free again.
    QVERIFY(!home.store().contains(StoreKeys::previusStateAllerta));
}

void TestHomeAlerts::tapsInsideTheTabs()
{
    Home home;
    AlertTabs *tabs = home.view.alerts().ttbShowAllerta();
    // The numbers run against the order of the days: the first handler announces tomorrow and the
    // second today. Both announce their store key even though no bulletin has been loaded here.
    home.view.alerts().viewnavigator1_clickHandler();
    QCOMPARE(home.domani, QStringList{StoreKeys::arrResultRischioDomani});
    QVERIFY(home.oggi.isEmpty());
    QCOMPARE(tabs->labelColor(), QStringLiteral("#FF6A00"));
    home.view.alerts().viewnavigator2_clickHandler();
    QCOMPARE(home.oggi, QStringList{StoreKeys::arrResultRischioOggi});
}

// No window is needed, but the macro still provides the application object whose event loop the
// QTRY waits and the network depend on. The moc include has to follow the class, because Q_OBJECT
// is used in a source file.
QTEST_GUILESS_MAIN(TestHomeAlerts)
#include "tst_homealerts.moc"
