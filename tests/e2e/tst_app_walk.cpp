/*
 * Walks the app's real window from screen to screen with simulated taps, touch-downs and back
 * keys, and after each step checks the view stack, the home state, the shared store or the
 * recorded requests. One running app, made in initTestCase, is shared by the tests up to the
 * probe-down one, which starts a second app of its own. Qt Test runs the private slots in the
 * order they are declared, and that order matters: homeView brings the home from "Loading" to
 * "Base", and the later tests start from there. A test that opens a screen has to return to the
 * map, stack depth one, before it ends.
 */
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/news/Comunicazione.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/QuietWindow.h"
#include "support/RunningApp.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// The real main window on the sandbox; the stored choice, when asked for, is one the sandbox
// does not know, so the walk does not depend on the demo data.
std::unique_ptr<RunningApp> startApp(bool probeUp, bool storedChoice)
{
    auto run = std::make_unique<RunningApp>(probeUp, true);
    // The choice has to be stored before load(): with it the home starts in "Loading", without it
    // in "SelectComune", and tests below check both.
    if (storedChoice)
        run->storeChoice(QStringLiteral("7"), QStringLiteral("Castelverde"), QStringLiteral("A;B"));
    run->load();
    return run;
}

} // namespace

class TestAppWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void homeView();
    void optionsOpenFirstTabAndBackKeyReturns();
    void statusRowImageOpensGuideAndBackButtonReturns();
    void resourcePanelImageOpensGuideAndReturnHomeButton();
    void searchAndBack();
    void informationAndBack();
    void backKeyOnHomeIsLeftToTheSystem();
    void probeDownOpensConnectionBoxThatExits();
    void cleanupTestCase();

private:
    // Asked of the stack on each call, because every push and pop changes it.
    QQuickItem *topView() const { return m_run->stackView()->property("currentItem").value<QQuickItem *>(); }
    // Searches only below the top screen, so a name used on several screens, such as btnBack,
    // finds the one in front.
    QQuickItem *item(const QString &name) const { return m_run->item(name, topView()); }
    void press(QQuickItem *target, bool tap);
    void shot(QQuickWindow *window, const QString &name);

    std::unique_ptr<RunningApp> m_run;
    // Borrowed from m_run's window, so it is valid only as long as m_run is.
    BasicMapHomeView *m_home = nullptr;
    QDir m_shots;
};

void TestAppWalk::press(QQuickItem *target, bool tap)
{
    // A failed QVERIFY leaves only this helper: the test that called it runs on to its own next
    // check.
    QVERIFY(target);
    // A press acts on touch-down; a tap on release.
    if (tap)
        m_run->tap(target);
    else
        m_run->press(target);
}

void TestAppWalk::shot(QQuickWindow *window, const QString &name)
{
    // Both networks have to be idle first, or the picture would depend on how far loading had
    // come.
    QVERIFY(waitQuiet(window, {&m_run->network, &m_run->probeNetwork}));
    QVERIFY(window->grabWindow().save(m_shots.filePath(name + QStringLiteral(".png"))));
}

void TestAppWalk::initTestCase()
{
    const QString shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QVERIFY(QDir().mkpath(shots));
    m_shots = QDir(shots);
    // When this function fails, Qt Test runs none of the tests, so they can use m_run and m_home
    // without null checks.
    m_run = startApp(true, true);
    QVERIFY(m_run->window);
    m_run->window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    m_home = m_run->window->findChild<BasicMapHomeView *>();
    QVERIFY(m_home);
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->item(QStringLiteral("splash")), 5000);
}

void TestAppWalk::homeView()
{
    QCOMPARE(m_home->currentState(), QStringLiteral("Loading"));
    QCOMPARE(m_home->title(), QStringLiteral("ALLODRA - Castelverde"));
    QVERIFY(m_home->mapLoaded());
    // The order matters: before the request goes out nothing is in flight either, so waiting for
    // zero alone could pass too early.
    QTRY_COMPARE(m_run->probeNetwork.sentCount(QStringLiteral("/probe\\.html")), 1);
    // The answer has been read: a box it opened would be open now.
    QTRY_COMPARE(m_run->probeNetwork.inFlight(), 0);
    QCOMPARE(m_run->server.recorded(QStringLiteral("/probe.html")).size(), 1);
    QVERIFY(!m_home->titleWindow1()->shown());
    shot(m_run->window, QStringLiteral("home-loading"));
    // The municipality answer would make the app ready; the user enters.
    m_home->setApplicationReady();
    // Looked up anew on every try, since the button may not exist yet; the first operand guards
    // the second against null.
    QTRY_VERIFY(item(QStringLiteral("btnEntra")) && item(QStringLiteral("btnEntra"))->isEnabled());
    press(item(QStringLiteral("btnEntra")), true);
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("Base"));
    QTRY_VERIFY(item(QStringLiteral("btnOptions")));
    shot(m_run->window, QStringLiteral("home-base"));
}

void TestAppWalk::optionsOpenFirstTabAndBackKeyReturns()
{
    press(item(QStringLiteral("btnOptions")), false);
    // settled(2) stands for the map with one screen pushed on it, settled(1) for the map alone.
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    auto *com = topView()->findChild<Comunicazione *>();
    QVERIFY(com);
    QCOMPARE(com->selectedIndex(), 0);
    QVERIFY(item(QStringLiteral("NewsView")));
    QVERIFY(item(QStringLiteral("btnReturnHome")));
    shot(m_run->window, QStringLiteral("comunicazione-news"));

    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);
    // Comparing pointers proves that the very same home came back, not a newly built one.
    QCOMPARE(topView()->findChild<BasicMapHomeView *>(), m_home);
}

void TestAppWalk::statusRowImageOpensGuideAndBackButtonReturns()
{
    // Shown by a direct call, so the row does not have to wait for any data.
    m_home->showStatusRow(QStringLiteral("Punti Critici"));
    QTRY_VERIFY(item(QStringLiteral("imgMessageInfo")));
    shot(m_run->window, QStringLiteral("home-status-row"));
    press(item(QStringLiteral("imgMessageInfo")), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    auto *com = topView()->findChild<Comunicazione *>();
    QVERIFY(com);
    QCOMPARE(com->selectedIndex(), Comunicazione::GuideTab);
    QTRY_VERIFY(item(QStringLiteral("GuidaView")));
    // The tapped image tells the guide what to open through the shared store: the type as text,
    // and a flag with the text "true".
    QCOMPARE(m_run->app->sharedStore()->text(StoreKeys::showInfoResourceType), QStringLiteral("Punti Critici"));
    QCOMPARE(m_run->app->sharedStore()->text(StoreKeys::showInfoResource), QStringLiteral("true"));
    shot(m_run->window, QStringLiteral("comunicazione-guida"));

    // A guide page is open: the back key goes back inside the guide first.
    m_run->app->sharedStore()->setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowDettaglio"));
    press(item(QStringLiteral("btnBack")), true);
    // The screen is expected to stay, so there is no change to wait for; the app is left to come
    // to rest before the depth is checked.
    QVERIFY(m_run->waitQuiet());
    QVERIFY(m_run->settled(2));
    m_run->app->sharedStore()->setValue(StoreKeys::previusStateGuida, QVariant());
    // With the inner state cleared, the same button now leaves the screen.
    press(item(QStringLiteral("btnBack")), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);
    QVERIFY(!m_run->app->sharedStore()->contains(StoreKeys::showInfoResource));
}

void TestAppWalk::resourcePanelImageOpensGuideAndReturnHomeButton()
{
    // A message left over from the test before has to go before the menu is tapped.
    QTRY_VERIFY_WITH_TIMEOUT(!m_home->groupMessageVisible(), 5000);
    press(item(QStringLiteral("imgMenuRisorse")), true);
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QTRY_VERIFY(item(QStringLiteral("imgInfo")));
    shot(m_run->window, QStringLiteral("home-resource-menu"));
    press(item(QStringLiteral("imgInfo")), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    QCOMPARE(topView()->findChild<Comunicazione *>()->selectedIndex(), Comunicazione::GuideTab);
    QCOMPARE(m_run->app->sharedStore()->text(StoreKeys::showInfoResourceType), QStringLiteral("Elementi Del Piano"));
    press(item(QStringLiteral("btnReturnHome")), false);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);
    // The menu stayed open during the visit to the guide, so this second tap on its image closes
    // it and leaves "Base" for the next test.
    press(item(QStringLiteral("imgMenuRisorse")), true);
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("Base"));
}

void TestAppWalk::searchAndBack()
{
    QTRY_VERIFY(item(QStringLiteral("btnComune")));
    press(item(QStringLiteral("btnComune")), false);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("Ricerche"));
    shot(m_run->window, QStringLiteral("ricerche"));
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);

    // Opened a second time because the screen has two ways out: the system key above, and its own
    // button here.
    press(item(QStringLiteral("btnComune")), false);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    press(item(QStringLiteral("btnBack")), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);
}

void TestAppWalk::informationAndBack()
{
    press(item(QStringLiteral("btnInfo")), false);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("Informazioni"));
    // The payload is "Comune" and the three stored values, joined by '%': startApp's "7",
    // "Castelverde" and "A;B". A change to those values has to be made here too.
    QCOMPARE(m_run->mainStack()->currentPayload(), QStringLiteral("Comune%7%Castelverde%A;B"));
    QTRY_VERIFY(item(QStringLiteral("InfoView")));
    shot(m_run->window, QStringLiteral("informazioni"));
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);

    press(item(QStringLiteral("btnInfo")), false);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2), 3000);
    press(item(QStringLiteral("btnBack")), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 3000);
}

void TestAppWalk::backKeyOnHomeIsLeftToTheSystem()
{
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QVERIFY(m_run->waitQuiet());
    QVERIFY(m_run->settled(1));
    QCOMPARE(m_run->test->appExit.exits, 0);
    // A stale alert state keeps claiming the key on the map.
    m_run->app->sharedStore()->setValue(StoreKeys::previusStateAllerta, QStringLiteral("ShowAllertaOggi"));
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QVERIFY(m_run->settled(1));
}

void TestAppWalk::probeDownOpensConnectionBoxThatExits()
{
    // Needs its own app, as the probe's answer is fixed when the app is built. With no stored
    // choice, the home starts by asking for one.
    std::unique_ptr<RunningApp> down = startApp(false, false);
    QVERIFY(down->window);
    QVERIFY(QTest::qWaitForWindowExposed(down->window));
    auto *home = down->window->findChild<BasicMapHomeView *>();
    QCOMPARE(home->currentState(), QStringLiteral("SelectComune"));
    QTRY_VERIFY_WITH_TIMEOUT(home->titleWindow1()->shown(), 6000);
    QCOMPARE(home->titleWindow1()->title(), QStringLiteral("Connessione"));
    QTRY_VERIFY_WITH_TIMEOUT(!down->item(QStringLiteral("splash")), 5000);
    QQuickItem *close = nullptr;
    // The box stands above the screen, so the search starts one level higher than the content
    // item. The assignment inside the check keeps the item found for the tap below.
    QTRY_VERIFY((close = down->item(QStringLiteral("messageBoxClose"), down->window->contentItem()->parentItem())));
    shot(down->window, QStringLiteral("connessione"));
    down->tap(close);
    QTRY_COMPARE(down->test->appExit.exits, 1);
    QVERIFY(!home->titleWindow1()->shown());
}

void TestAppWalk::cleanupTestCase()
{
    // m_home dangles from here on; this slot runs after the last test.
    m_run.reset();
}

QTEST_MAIN(TestAppWalk)
#include "tst_app_walk.moc"
