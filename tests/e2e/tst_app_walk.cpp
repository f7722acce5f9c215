#include "app/AppRoot.h"
#include "core/Allodra.h"
#include "platform/QtReachability.h"
#include "SandboxServer.h"
#include "support/SandboxConfig.h"
#include "support/TestApp.h"
#include "views/BasicMapHomeView.h"
#include "views/Comunicazione.h"
#include "views/MessageBox.h"
#include "views/ViewStack.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The real main window on the sandbox's probe page, with fakes for the rest of the device.
struct RunningApp
{
    explicit RunningApp(bool probeUp, bool storedChoice)
        : reachability(&network, 5000)
    {
        server.setProbeUp(probeUp);
        if (!server.listen(0))
            return;
        AllodraServices services;
        services.settings = Settings::defaults(server.port());
        services.settings.layerConfigFile = writeConfigForPort(server.port(), data.path());
        services.dataDir = data.path();
        services.network = &network;
        services.device = &device;
        services.urlOpener = &urlOpener;
        services.appExit = &appExit;
        services.reachability = &reachability;
        services.networkChange = &networkChange;
        app = std::make_unique<Allodra>(services);
        if (storedChoice) {
            EncryptedStore &e = app->encryptedStore();
            e.setText(QStringLiteral("selezioneComuneEffettuata"), QStringLiteral("True"));
            e.setText(QStringLiteral("nomeComuneSelezionato"), QStringLiteral("Castelverde"));
            e.setText(QStringLiteral("idComuneSelezionato"), QStringLiteral("7"));
            e.setText(QStringLiteral("codiceAreaComuneSelezionato"), QStringLiteral("A;B"));
        }
        window = AppRoot::loadMainWindow(engine, *app);
    }

    SandboxServer server;
    QTemporaryDir data;
    QNetworkAccessManager network;
    QtReachability reachability;
    FakeDeviceInfo device;
    FakeUrlOpener urlOpener;
    FakeAppExit appExit;
    FakeNetworkChangeSource networkChange;
    std::unique_ptr<Allodra> app;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

QQuickItem *findVisible(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findVisible(child, name))
            return found;
    }
    return nullptr;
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
    QQuickItem *stackView() const { return findVisible(m_run->window->contentItem(), QStringLiteral("mainStack")); }
    QQuickItem *topView() const { return stackView()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return findVisible(topView(), name); }
    ViewStack *mainStack() const { return m_run->window->property("mainStack").value<ViewStack *>(); }
    bool settled(int depth) const
    {
        return mainStack()->depth() == depth && !stackView()->property("busy").toBool()
               && stackView()->property("depth").toInt() == depth;
    }
    void press(QQuickWindow *window, QQuickItem *target, bool tap);
    void shot(QQuickWindow *window, const QString &name);

    std::unique_ptr<RunningApp> m_run;
    BasicMapHomeView *m_home = nullptr;
    QDir m_shots;
};

void TestAppWalk::press(QQuickWindow *window, QQuickItem *target, bool tap)
{
    QVERIFY(target);
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    if (tap) {
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    } else {
        // A press acts on touch-down; release afterwards lands on whatever is there by then.
        QTest::mousePress(window, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
    }
}

void TestAppWalk::shot(QQuickWindow *window, const QString &name)
{
    QVERIFY(window->grabWindow().save(m_shots.filePath(name + QStringLiteral(".png"))));
}

void TestAppWalk::initTestCase()
{
    const QString shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QVERIFY(QDir().mkpath(shots));
    m_shots = QDir(shots);
    m_run = std::make_unique<RunningApp>(true, true);
    QVERIFY(m_run->window);
    m_run->window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    m_home = m_run->window->findChild<BasicMapHomeView *>();
    QVERIFY(m_home);
    QTRY_VERIFY_WITH_TIMEOUT(!findVisible(m_run->window->contentItem(), QStringLiteral("splash")), 5000);
}

void TestAppWalk::homeView()
{
    QCOMPARE(m_home->currentState(), QStringLiteral("Loading"));
    QCOMPARE(m_home->title(), QStringLiteral("ALLODRA - Castelverde"));
    QVERIFY(m_home->mapLoaded());
    QTRY_COMPARE(m_run->server.recorded(QStringLiteral("/probe.html")).size(), 1);
    QTest::qWait(200);
    QVERIFY(!m_home->titleWindow1()->shown());
    shot(m_run->window, QStringLiteral("home-loading"));
    // The municipality answer would make the app ready; the user enters.
    m_home->setApplicationReady();
    QTRY_VERIFY(item(QStringLiteral("btnEntra")) && item(QStringLiteral("btnEntra"))->isEnabled());
    press(m_run->window, item(QStringLiteral("btnEntra")), true);
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("Base"));
    QTRY_VERIFY(item(QStringLiteral("btnOptions")));
    shot(m_run->window, QStringLiteral("home-base"));
}

void TestAppWalk::optionsOpenFirstTabAndBackKeyReturns()
{
    press(m_run->window, item(QStringLiteral("btnOptions")), false);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    auto *com = topView()->findChild<Comunicazione *>();
    QVERIFY(com);
    QCOMPARE(com->selectedIndex(), 0);
    QVERIFY(item(QStringLiteral("NewsView")));
    QVERIFY(item(QStringLiteral("btnReturnHome")));
    shot(m_run->window, QStringLiteral("comunicazione-news"));

    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);
    QCOMPARE(topView()->findChild<BasicMapHomeView *>(), m_home);
}

void TestAppWalk::statusRowImageOpensGuideAndBackButtonReturns()
{
    m_home->showStatusRow(QStringLiteral("Punti Critici"));
    QTRY_VERIFY(item(QStringLiteral("imgMessageInfo")));
    shot(m_run->window, QStringLiteral("home-status-row"));
    press(m_run->window, item(QStringLiteral("imgMessageInfo")), true);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    auto *com = topView()->findChild<Comunicazione *>();
    QVERIFY(com);
    QCOMPARE(com->selectedIndex(), Comunicazione::GuideTab);
    QTRY_VERIFY(item(QStringLiteral("GuidaView")));
    QCOMPARE(m_run->app->sharedStore()->text(QStringLiteral("showInfoResourceType")), QStringLiteral("Punti Critici"));
    QCOMPARE(m_run->app->sharedStore()->text(QStringLiteral("showInfoResource")), QStringLiteral("true"));
    shot(m_run->window, QStringLiteral("comunicazione-guida"));

    // A guide page is open: the back key goes back inside the guide first.
    m_run->app->sharedStore()->setValue(QStringLiteral("previusStateGuida"), QStringLiteral("ShowDettaglio"));
    press(m_run->window, item(QStringLiteral("btnBack")), true);
    QTest::qWait(700);
    QVERIFY(settled(2));
    m_run->app->sharedStore()->setValue(QStringLiteral("previusStateGuida"), QVariant());
    press(m_run->window, item(QStringLiteral("btnBack")), true);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);
    QVERIFY(!m_run->app->sharedStore()->contains(QStringLiteral("showInfoResource")));
}

void TestAppWalk::resourcePanelImageOpensGuideAndReturnHomeButton()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_home->groupMessageVisible(), 5000);
    press(m_run->window, item(QStringLiteral("imgMenuRisorse")), true);
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QTRY_VERIFY(item(QStringLiteral("imgInfo")));
    shot(m_run->window, QStringLiteral("home-resource-menu"));
    press(m_run->window, item(QStringLiteral("imgInfo")), true);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    QCOMPARE(topView()->findChild<Comunicazione *>()->selectedIndex(), Comunicazione::GuideTab);
    QCOMPARE(m_run->app->sharedStore()->text(QStringLiteral("showInfoResourceType")), QStringLiteral("Elementi Del Piano"));
    press(m_run->window, item(QStringLiteral("btnReturnHome")), false);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);
    press(m_run->window, item(QStringLiteral("imgMenuRisorse")), true);
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("Base"));
}

void TestAppWalk::searchAndBack()
{
    QTRY_VERIFY(item(QStringLiteral("btnComune")));
    press(m_run->window, item(QStringLiteral("btnComune")), false);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    QCOMPARE(mainStack()->currentView(), QStringLiteral("Ricerche"));
    shot(m_run->window, QStringLiteral("ricerche"));
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);

    press(m_run->window, item(QStringLiteral("btnComune")), false);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    press(m_run->window, item(QStringLiteral("btnBack")), true);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);
}

void TestAppWalk::informationAndBack()
{
    press(m_run->window, item(QStringLiteral("btnInfo")), false);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    QCOMPARE(mainStack()->currentView(), QStringLiteral("Informazioni"));
    QCOMPARE(mainStack()->currentPayload(), QStringLiteral("Comune%7%Castelverde%A;B"));
    QTRY_VERIFY(item(QStringLiteral("InfoView")));
    shot(m_run->window, QStringLiteral("informazioni"));
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);

    press(m_run->window, item(QStringLiteral("btnInfo")), false);
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 3000);
    press(m_run->window, item(QStringLiteral("btnBack")), true);
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 3000);
}

void TestAppWalk::backKeyOnHomeIsLeftToTheSystem()
{
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QTest::qWait(100);
    QVERIFY(settled(1));
    QCOMPARE(m_run->appExit.exits, 0);
    // A stale alert state keeps claiming the key on the map.
    m_run->app->sharedStore()->setValue(QStringLiteral("previusStateAllerta"), QStringLiteral("ShowAllertaOggi"));
    QTest::keyClick(m_run->window, Qt::Key_Back);
    QVERIFY(settled(1));
}

void TestAppWalk::probeDownOpensConnectionBoxThatExits()
{
    RunningApp down(false, false);
    QVERIFY(down.window);
    QVERIFY(QTest::qWaitForWindowExposed(down.window));
    auto *home = down.window->findChild<BasicMapHomeView *>();
    QCOMPARE(home->currentState(), QStringLiteral("SelectComune"));
    QTRY_VERIFY_WITH_TIMEOUT(home->titleWindow1()->shown(), 6000);
    QCOMPARE(home->titleWindow1()->title(), QStringLiteral("Connessione"));
    QTRY_VERIFY_WITH_TIMEOUT(!findVisible(down.window->contentItem(), QStringLiteral("splash")), 5000);
    QQuickItem *close = nullptr;
    QTRY_VERIFY((close = findVisible(down.window->contentItem()->parentItem() ? down.window->contentItem()->parentItem()
                                                                              : down.window->contentItem(),
                                     QStringLiteral("messageBoxClose"))));
    shot(down.window, QStringLiteral("connessione"));
    press(down.window, close, true);
    QTRY_COMPARE(down.appExit.exits, 1);
    QVERIFY(!home->titleWindow1()->shown());
}

void TestAppWalk::cleanupTestCase()
{
    m_run.reset();
}

QTEST_MAIN(TestAppWalk)
#include "tst_app_walk.moc"
