/*
 * Drives the real application window through the alert screens with taps and back keys, from the
 * map icons to the explanation pages and back. Walk stores a municipality and its areas, loads the
 * app and gives the home view its level table; the tests then look items up by name and follow the
 * state kept in the store. Most steps finish later than the tap that causes them, so the checks
 * poll. The last test holds back one network answer to fix the order in which the start-up
 * requests complete.
 */
#include "AlertFixture.h"
#include "core/StoreKeys.h"

#include "domain/AlertRecord.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/shell/MessageBox.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QTest>

// The real window against the sandbox: the choice is stored before the start, the way an
// earlier run leaves it.
class Walk : public RunningApp
{
public:
    // The flag decides whether the connection probe gets an answer. The choice must be stored
    // before load(), since the app reads it while starting.
    explicit Walk(bool probeUp)
        : RunningApp(probeUp, true)
    {
        storeChoice(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"), QStringLiteral("ITA1;ITA2"));
        // If loading fails, home stays null, so a test must check window and home before using
        // them. The qualified call is needed because the member home hides the base class function
        // of that name.
        if (load() && (home = RunningApp::home()))
            home->alerts().arrLivelliAllerta = AlertFixture::demoLevels();
    }

    // The qualifier avoids a call to itself. QVERIFY returns only from this helper, so a failed
    // picture marks the test as failed while the walk goes on.
    void shot(const QString &name) { QVERIFY(RunningApp::shot(name)); }
    SharedStore &store() { return *app->sharedStore(); }

    BasicMapHomeView *home = nullptr;
};

class TestAlertWalk : public QObject
{
    Q_OBJECT
private slots:
    void walkThroughTheAlertScreens();
    void noConnectionBoxExitsWhenClosed();
    void bulletinBeforeTheMapStaysStored();
};

void TestAlertWalk::walkThroughTheAlertScreens()
{
    Walk walk(true);
    QVERIFY(walk.window && walk.home);
    // The icons are filled once the bulletin has been fetched and matched, so this wait also
    // covers the start-up requests before it.
    QTRY_COMPARE(walk.home->alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
                 QStringLiteral("assets/Alerts/Vento_3.png"));
    // The start-up content request brought the weather link.
    QTRY_VERIFY(walk.home->txtLinkPrevisoniMeteo().endsWith(QStringLiteral("/Nodaris/meteo/15001.html")));

    walk.home->setApplicationReady();
    QTRY_VERIFY(walk.item(QStringLiteral("btnEntra")));
    QVERIFY(walk.tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(walk.home->currentState(), QStringLiteral("Base"));
    QTRY_VERIFY(walk.item(QStringLiteral("btnVento")));
    QCOMPARE(walk.item(QStringLiteral("btnVento"))->property("picture").toString(), QStringLiteral("assets/Alerts/Vento_3.png"));
    QCOMPARE(walk.item(QStringLiteral("btnIdrogeologico"))->property("picture").toString(),
             QStringLiteral("assets/Alerts/Idrogeologico_2.png"));
    QCOMPARE(walk.item(QStringLiteral("btnNeve"))->property("picture").toString(), QStringLiteral("assets/Alerts/Neve_0.png"));
    walk.shot(QStringLiteral("alerts-1-map-icons.png"));

    // An icon opens today's panel, rows ordered by level, with the bulletin's date.
    QVERIFY(walk.tap(QStringLiteral("btnTemporali")));
    // No polling here: the tap changes the state before it returns.
    QCOMPARE(walk.home->currentState(), QStringLiteral("ShowAllerta"));
    // The list is ordered by level, not by the icon tapped: btnTemporali opens it, yet vento with
    // level 3 is on top.
    QTRY_COMPARE(walk.text(QStringLiteral("lblAllertaPrimoCampo")), QStringLiteral("vento"));
    QCOMPARE(walk.text(QStringLiteral("lblLivelloAllertaPrimoCampo")), QStringLiteral("Codice: 3"));
    QCOMPARE(walk.text(QStringLiteral("lblLivelloAllertaSecondoCampo")), QStringLiteral("Codice: 2"));
    QCOMPARE(walk.text(QStringLiteral("lblLivelloAllertaSettimoCampo")), QStringLiteral("Codice: 0"));
    QCOMPARE(walk.text(QStringLiteral("lblDataXml")), QStringLiteral("23/12/2026 ore 13:00"));
    QCOMPARE(walk.store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllertaOggi"));
    walk.shot(QStringLiteral("alerts-2-today.png"));

    // A row opens its explanation page.
    QVERIFY(walk.tap(QStringLiteral("SecondoCampo")));
    QTRY_VERIFY(walk.item(QStringLiteral("titoloAllerta")));
    // The second row is idrogeologico at level 2, the same level its map icon shows.
    QTRY_COMPARE(walk.text(QStringLiteral("titoloAllerta")), QStringLiteral("Rischio idrogeologico - livello 2"));
    QCOMPARE(walk.store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowInfoAllertaOggi"));
    walk.shot(QStringLiteral("alerts-3-today-info.png"));

    // The back key walks back: the list, then the map.
    walk.backKey();
    QTRY_VERIFY(walk.item(QStringLiteral("lblAllertaPrimoCampo")));
    QCOMPARE(walk.store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllertaOggi"));
    walk.backKey();
    QTRY_COMPARE(walk.home->currentState(), QStringLiteral("Base"));

    // Tomorrow's tab, its explanation page, and the close button back to the map.
    QVERIFY(walk.tap(QStringLiteral("btnVento")));
    QTRY_VERIFY(walk.item(QStringLiteral("tbDomani")));
    QVERIFY(walk.tap(QStringLiteral("tbDomani")));
    // The stored state changes only when tomorrow's panel has started, so the row checks after
    // this do not read today's list.
    QTRY_COMPARE(walk.store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllertaDomani"));
    QTRY_COMPARE(walk.text(QStringLiteral("lblAllertaPrimoCampo")), QStringLiteral("vento"));
    QCOMPARE(walk.text(QStringLiteral("lblLivelloAllertaPrimoCampo")), QStringLiteral("Codice: 2"));
    walk.shot(QStringLiteral("alerts-4-tomorrow.png"));
    QVERIFY(walk.tap(QStringLiteral("PrimoCampo")));
    QTRY_COMPARE(walk.text(QStringLiteral("titoloAllerta")), QStringLiteral("Vento - livello 2"));
    walk.shot(QStringLiteral("alerts-5-tomorrow-info.png"));
    // On an explanation page the close button returns to the list of the same day; on the list it
    // returns to the map.
    QVERIFY(walk.tap(QStringLiteral("btnClose")));
    QTRY_COMPARE(walk.store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllertaDomani"));
    // The list must be on screen again before the second tap, or the button would still act for
    // the page being left.
    QTRY_VERIFY(walk.item(QStringLiteral("lblAllertaPrimoCampo")));
    QVERIFY(walk.tap(QStringLiteral("btnClose")));
    QTRY_COMPARE(walk.home->currentState(), QStringLiteral("Base"));
    // Neither the back keys nor the close buttons may have asked the app to exit along the way.
    QCOMPARE(walk.test->appExit.exits, 0);
    walk.shot(QStringLiteral("alerts-6-back-to-map.png"));
}

void TestAlertWalk::noConnectionBoxExitsWhenClosed()
{
    Walk walk(false);
    QVERIFY(walk.window && walk.home);
    // Without a probe answer the home view still loads, but shows the connection box in place of
    // fetching the bulletin.
    QTRY_VERIFY(walk.home->titleWindow1()->shown());
    QCOMPARE(walk.home->titleWindow1()->title(), QStringLiteral("Connessione"));
    QTRY_COMPARE(walk.text(QStringLiteral("lblTitleWindows1")),
                 QStringLiteral("Connessione assente!! \n Riavviare applicazione"));
    walk.shot(QStringLiteral("alerts-7-no-connection.png"));
    QVERIFY(walk.server.recorded(QStringLiteral("/arcgis/allodra/allerta.xml")).isEmpty());
    QVERIFY(walk.tap(QStringLiteral("messageBoxClose")));
    QTRY_COMPARE(walk.test->appExit.exits, 1);
}

// The map's tile scheme answers last, after the probe, the configuration and the content item:
// the day results this start fetches are still in the store once the map has loaded.
void TestAlertWalk::bulletinBeforeTheMapStaysStored()
{
    RunningApp run(true, true);
    const QString scheme = QStringLiteral("BaseMap/MapServer\\?f=json");
    // The real answer is fetched but kept back until release(), which makes the map finish last on
    // every run.
    run.network.enqueue(scheme, ReplayNetwork::Answer::passThrough().hold());
    run.storeChoice(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"), QStringLiteral("ITA1;ITA2"));
    QVERIFY(run.load());
    BasicMapHomeView *home = run.home();
    QVERIFY(home);
    // Only the held scheme is left: a bulletin asked before the map has been answered by now.
    QTRY_VERIFY(run.probeNetwork.sentCount() > 0 && run.probeNetwork.inFlight() == 0 && run.network.heldCount(scheme) == 1
                && run.network.inFlight() == 1);
    QVERIFY(!home->mapLoaded());

    QVERIFY(run.network.release(scheme));
    QTRY_VERIFY(home->mapLoaded());
    SharedStore &store = *run.app->sharedStore();
    QTRY_COMPARE(DayResults::fromVariant(store.value(StoreKeys::arrResultRischioOggi)).size(), 7);
    // No polling: once today's seven records are there, tomorrow's must be too.
    QCOMPARE(DayResults::fromVariant(store.value(StoreKeys::arrResultRischioDomani)).size(), 7);
    QVERIFY(!store.text(StoreKeys::dataEmissioneXml).isEmpty());
    // One request in total: the bulletin is not fetched a second time when the map loads.
    QCOMPARE(run.server.recorded(QStringLiteral("/arcgis/allodra/allerta.xml")).size(), 1);
    QVERIFY(!home->titleWindow1()->shown());
}

// The window needs a GUI application object, so the guiless main of the other alert tests will not
// do here.
QTEST_MAIN(TestAlertWalk)
#include "tst_alertwalk.moc"
