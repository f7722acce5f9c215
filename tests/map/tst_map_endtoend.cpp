// The real QML app against an in-process sandbox: a new install picks a municipality,
// enters the map, pans and zooms by touch, and finds its choice again after a restart.
#include "MapTestSupport.h"
#include "core/StoreKeys.h"

#include "SandboxServer.h"
#include "app/AppRoot.h"
#include "map/MapModel.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "support/QuietWindow.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

// Drives the whole app through one long scenario, in which each step relies on the state left by
// the one before. A sandbox server is started first, the settings and layer configuration are
// written for its port, and the QML window is then loaded on top of them. Input goes in as mouse
// and touch events on the window, and results are read back from the view, the map and the
// encrypted store. Finally the engine is torn down and loaded again to check what was kept.
class TestMapEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newInstallChoosesAndEnters();

private:
    void shot(QQuickWindow *window, const QString &name);

    // Shared by the app under test and by shot(), which watches it to know when traffic has ended.
    // As a member it outlives the TestApp and the engine, which are locals of the test.
    ReplayNetwork m_network;
    static BasicMapHomeView *home(QQuickWindow *window) { return waitForHome(window); }
    // Searches from the view's parent, so siblings of the view are found as well as its children.
    // The result is null while no item has that object name, which is why the first lookup is
    // retried.
    static QQuickItem *control(BasicMapHomeView *view, const char *name)
    {
        return view->parent()->findChild<QQuickItem *>(QLatin1String(name));
    }
    // Events are sent to the window, so an item's own centre has to be converted to scene
    // coordinates first.
    static QPointF centreOf(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    QString m_shots;
};

void TestMapEndToEnd::initTestCase()
{
    // Without this variable the path stays empty and no pictures are saved.
    m_shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS");
    if (!m_shots.isEmpty())
        QDir().mkpath(m_shots);
}

// Waits until the window is still (splash gone, transitions over, every tile in) before the picture.
void TestMapEndToEnd::shot(QQuickWindow *window, const QString &name)
{
    // The wait runs even when no picture is wanted, so every call also lets the window settle
    // before the next step.
    QVERIFY(waitQuiet(window, {&m_network}));
    if (m_shots.isEmpty())
        return;
    QVERIFY(window->grabWindow().save(QDir(m_shots).filePath(QStringLiteral("map-%1.png").arg(name))));
}

void TestMapEndToEnd::newInstallChoosesAndEnters()
{
    SandboxServer server;
    QVERIFY(server.listen());
    QTemporaryDir dir;
    Settings settings = Settings::defaults(server.port());
    // The configuration file carries the server's port, so it can be written only after listen()
    // has succeeded.
    settings.layerConfigFile = writeConfigForPort(server.port(), dir.path());
    TestApp t(settings, nullptr, &m_network);
    // The municipalities come late: until then the chooser says it is loading them.
    Fault held = Fault::fromName(QStringLiteral("delay"));
    // The answer must stay away until clearFaults() below, not for a set time; otherwise the check
    // of the loading text would race the server.
    held.delayMs = -1;
    server.setFault(QStringLiteral("/arcgis/rest/services/Allodra/Comuni_Multiarea"), held);

    // Held by pointer so that the first run's engine can be destroyed and a second one created
    // within the same test.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    QQuickWindow *window = AppRoot::loadMainWindow(*engine, t.app());
    QVERIFY(window);
    BasicMapHomeView *view = home(window);
    QVERIFY(view);
    QCOMPARE(view->currentState(), QStringLiteral("SelectComune"));
    QTRY_VERIFY(control(view, "ddListSelectComnune"));
    QCOMPARE(control(view, "ddListSelectComnune")->property("displayText").toString(),
             QStringLiteral("Caricamento dei comuni..."));
    server.clearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(view->mapLoaded(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(view->municipalities().arrComuni().size(), 8, 10000);
    QStringList names;
    for (const QVariant &v : view->municipalities().arrComuni())
        names.append(v.toMap().value(QStringLiteral("desc")).toString());
    // Accented names sort among the plain ones. Ordering by code point would put Àrola and Éremo
    // San Michele after Zòcca, and the tap on the third row below would pick another name.
    QCOMPARE(names, (QStringList{"Àrola", "Borgo d'Allodra", "Castelvecchio", "Éremo San Michele", "Fontanella", "Lago Verde",
                                 "Pian dell'Orso", "Zòcca"}));
    QCOMPARE(view->mapLayers().layer(FeatureKind::Comuni)->count(), 8);
    QCOMPARE(control(view, "ddListSelectComnune")->property("displayText").toString(), QStringLiteral("Seleziona un comune"));
    shot(window, "1-select");

    auto *combo = control(view, "ddListSelectComnune");
    QVERIFY(combo);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(combo).toPoint());
    // Its rows are where the tap below aims once the list has opened and been laid out.
    QObject *popup = combo->property("popup").value<QObject *>();
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY(QQuickTest::qWaitForPolish(window));
    shot(window, "2-dropdown");
    // The third row is Castelvecchio: a tap on it commits the choice.
    const QPointF row = combo->mapToScene(QPointF(combo->width() / 2, combo->height() + 44 * 2.5));
    // The list is taken to start at the combo's lower edge with rows 44 high: 44 * 2.5 = 110 is
    // the middle of the third row, which spans 88 to 132.
    QTest::mouseClick(window, Qt::LeftButton, {}, row.toPoint());
    // Only the store is waited for. The title, state, message and button are compared right after
    // it, so they must be up to date by the time the wait ends.
    QTRY_COMPARE(t->encryptedStore().text(StoreKeys::nomeComuneSelezionato), QStringLiteral("Castelvecchio"));
    QCOMPARE(t->encryptedStore().text(StoreKeys::codiceAreaComuneSelezionato), QStringLiteral("ITA1;ITA2"));
    QCOMPARE(view->title(), QStringLiteral("ALLODRA - Castelvecchio"));
    QCOMPARE(view->currentState(), QStringLiteral("Loading"));
    QCOMPARE(view->lblMsgReg(), QStringLiteral("Applicazione pronta!"));
    QVERIFY(view->btnEntraEnabled());
    const QRectF municipality = view->municipalities().municipalityExtent();
    QVERIFY(municipality.isValid());
    QVERIFY(municipality.contains(view->map()->extent().center()));
    shot(window, "3-chosen");

    auto *enter = control(view, "btnEntra");
    QVERIFY(enter);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(enter).toPoint());
    QTRY_COMPARE(view->currentState(), QStringLiteral("Base"));
    // Entering checks the connection and fetches the bulletin for the areas just chosen:
    // Castelvecchio lies in ITA1 (wind 1) and ITA2 (wind 3), and its icon shows the higher level.
    QCOMPARE(t.reachability.checks.size(), 2);
    // The test answers the connection check itself. The icon is then polled, since the bulletin
    // still has to arrive from the sandbox.
    t.reachability.report(true);
    QTRY_COMPARE(view->alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
                 QStringLiteral("assets/Alerts/Vento_3.png"));
    shot(window, "4-base");

    // One finger pans, two fingers pinch.
    auto *mapItem = control(view, "myMap");
    QVERIFY(mapItem);
    QPointingDevice *touch = QTest::createTouchDevice();
    const QPoint c = centreOf(mapItem).toPoint();
    const QPointF before = view->map()->center();
    QTest::touchEvent(window, touch).press(0, c);
    // Five moves of (20, 10) end at (100, 50), exactly where the finger is lifted, so the release
    // adds no movement.
    for (int i = 1; i <= 5; ++i)
        QTest::touchEvent(window, touch).move(0, c + QPoint(20 * i, 10 * i));
    QTest::touchEvent(window, touch).release(0, c + QPoint(100, 50));
    const QPointF after = view->map()->center();
    // Dragging right and down brings in what lies to the west and north: the centre's x falls, and
    // its y rises because map y grows upwards while screen y grows downwards.
    QVERIFY2(after.x() < before.x() && after.y() > before.y(), "the map follows the finger");
    const double resolution = view->map()->resolution();
    QTest::touchEvent(window, touch).press(0, c - QPoint(30, 0)).press(1, c + QPoint(30, 0));
    for (int i = 1; i <= 5; ++i)
        QTest::touchEvent(window, touch).move(0, c - QPoint(30 + 14 * i, 0)).move(1, c + QPoint(30 + 14 * i, 0));
    QTest::touchEvent(window, touch).release(0, c - QPoint(100, 0)).release(1, c + QPoint(100, 0));
    // The fingers go from 60 to 200 pixels apart, a factor of about 3.3. Asking only for a halved
    // resolution leaves room for movement spent on recognising the gesture.
    QVERIFY2(view->map()->resolution() < resolution * 0.5, "spreading two fingers zooms in");
    auto *zoomOut = control(view, "btnZoomOut");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(zoomOut).toPoint());
    shot(window, "5-pinched");

    // The next run restores the choice.
    engine.reset();
    // The engine goes first, so no QML from the first run is alive during the restart. The old
    // window and view pointers must not be used until they are assigned again below.
    t.restart();
    engine = std::make_unique<QQmlApplicationEngine>();
    window = AppRoot::loadMainWindow(*engine, t.app());
    QVERIFY(window);
    view = home(window);
    // With a stored choice the second run skips SelectComune and begins in Loading.
    QCOMPARE(view->currentState(), QStringLiteral("Loading"));
    QCOMPARE(view->title(), QStringLiteral("ALLODRA - Castelvecchio"));
    QTRY_COMPARE_WITH_TIMEOUT(view->lblMsgReg(), QStringLiteral("Applicazione pronta!"), 10000);
    QVERIFY(view->municipalities().municipalityExtent().contains(view->map()->extent().center()));
    shot(window, "6-restart");
}

QTEST_MAIN(TestMapEndToEnd)
#include "tst_map_endtoend.moc"
