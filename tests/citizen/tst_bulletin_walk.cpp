/*
 * Runs the real window against the sandbox server and checks what a person would see when the
 * bulletin fails, is cut short or comes from an earlier run. Walk prepares the stored choice, the
 * server faults and any kept file before the app loads, then offers steps such as entering the map
 * or closing the message box. The last two tests copy files out of a first run and start a second
 * one on them with the probe down. Screens change through the event loop, so steps that alter them
 * are followed by a QTRY wait, and screenshots are taken along the way.
 */
#include "AlertFixture.h"

#include "domain/FeatureKind.h"
#include "domain/StoredBulletin.h"
#include "domain/StoredMapAnswers.h"
#include "map/GraphicsLayer.h"
#include "map/MapModel.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/shell/MessageBox.h"
#include "support/RunningApp.h"

#include "Bulletin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString FeedPath = QString::fromLatin1(Bulletin::Path);
const QString Marked = QStringLiteral("Ultimo bollettino disponibile: 23/12/2026 ore 13:00");

// The real window against the sandbox, the municipality chosen in an earlier run.
class Walk : public RunningApp
{
public:
    // The probe's answer, the bulletin's fault and the data folder to start from are independent
    // of each other. With onTheMap the chosen municipality has a boundary on the sandbox's map,
    // which the stored-map test needs for a valid extent.
    explicit Walk(bool probeUp, bool bulletinFails, const QString &storedFrom = QString(), bool onTheMap = false,
                  const QString &bulletinFault = QStringLiteral("error"))
        : RunningApp(probeUp)
    {
        // Àrola is one of the sandbox's boundaries; the other name is on no boundary.
        if (onTheMap)
            storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1;ITA2"));
        else
            storeChoice(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"), QStringLiteral("ITA1;ITA2"));
        // The fault and the stored file have to be in place before load, since the first check and
        // the first reading of the folder belong to the start.
        if (bulletinFails)
            server.setFault(FeedPath, Fault::fromName(bulletinFault));
        // QFile::copy does not overwrite, so this depends on the new data folder having no
        // bulletin yet.
        if (!storedFrom.isEmpty())
            QFile::copy(StoredBulletin::fileIn(storedFrom), StoredBulletin::fileIn(test->dataDir()));
        // home stays null when loading fails, which is why the tests check window and home before
        // anything else. The levels can be set only now, as the view is created by the load.
        if (load() && (home = RunningApp::home()))
            home->alerts().arrLivelliAllerta = AlertFixture::demoLevels();
    }
    QString picture(const QString &name) const
    {
        // The placeholder tells a missing item apart from an item with an empty picture in a
        // failed comparison.
        QQuickItem *i = item(name);
        return i ? i->property("picture").toString() : QStringLiteral("<none>");
    }
    MessageBox &box() { return *home->titleWindow1(); }
    // Past the start-up panel, onto the map.
    void enter()
    {
        // The enter button appears once the app is ready, and the icons once the state is Base, so
        // each step waits for the one before it. A failed wait leaves this helper but not the
        // calling test.
        home->setApplicationReady();
        QTRY_VERIFY(item(QStringLiteral("btnEntra")));
        QVERIFY(tap(QStringLiteral("btnEntra")));
        QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));
        QTRY_VERIFY(item(QStringLiteral("btnVento")));
    }
    void closeBox()
    {
        box().close();
        // Waits until the button is gone from the window, so that the next tap meets the screen
        // below and not the box.
        QTRY_VERIFY(!item(QStringLiteral("messageBoxClose")));
    }
    void shot(const QString &name) { QVERIFY(RunningApp::shot(name)); }

    // This member hides the base class's function of the same name, hence the qualified call in
    // the constructor. The view belongs to the running app.
    BasicMapHomeView *home = nullptr;
};

} // namespace

class TestBulletinWalk : public QObject
{
    Q_OBJECT
private slots:
    void bulletinFailingFromTheStart();
    void truncatedBulletinSaysItWasCutShort();
    void storedLevelsAfterAFailureAndARestart();
    void startWithoutNetworkShowsTheStoredMap();
};

void TestBulletinWalk::bulletinFailingFromTheStart()
{
    Walk walk(true, true);
    QVERIFY(walk.window && walk.home);
    // The long limit covers the loading of the window and the resends that come before a failure
    // is reported.
    QTRY_VERIFY_WITH_TIMEOUT(walk.box().shown(), 20000);
    QCOMPARE(walk.box().title(), QStringLiteral("errore xml"));
    QTRY_VERIFY(
        walk.text(QStringLiteral("lblTitleWindows1")).startsWith(QStringLiteral("Errore:Event Target: bollettino di allerta")));
    QVERIFY(walk.text(QStringLiteral("lblTitleWindows1")).contains(QStringLiteral("codice 500 (errore interno del server)")));
    walk.shot(QStringLiteral("bulletin-1-failing-box.png"));
    walk.closeBox();

    walk.enter();
    QTRY_VERIFY(walk.box().shown()); // the enter button asked again
    walk.closeBox();
    // The picture's file name is the control's name without its first three letters: btnVento
    // becomes Vento_nd.png.
    for (const char *control : {"btnIdrogeologico", "btnVento", "btnMareggiate"})
        QCOMPARE(walk.picture(QLatin1String(control)).section(QLatin1Char('/'), -1),
                 QLatin1String(control).mid(3) + QStringLiteral("_nd.png"));
    QCOMPARE(walk.text(QStringLiteral("lblAvvisoIcone")), QStringLiteral("Bollettino non disponibile"));
    walk.shot(QStringLiteral("bulletin-2-failing-map.png"));

    // A tap on an icon explains: no rows, the notice and when the app last tried.
    QVERIFY(walk.tap(QStringLiteral("btnVento")));
    QTRY_COMPARE(walk.text(QStringLiteral("lblAvvisoBollettino")), QStringLiteral("Bollettino non disponibile"));
    QTRY_VERIFY(
        walk.text(QStringLiteral("lblDettaglioBollettino")).startsWith(QStringLiteral("Ultimo tentativo, non riuscito: ")));
    QVERIFY(walk.item(QStringLiteral("lblSpiegazioneBollettino")));
    // Without levels the panel must not build its rows, so the first row's item does not exist at
    // all; hidden or empty rows would not do.
    QVERIFY(!walk.item(QStringLiteral("PrimoCampo")));
    // The tap on the icon also started a new check and request, and its failure brings the box up
    // once more.
    QTRY_VERIFY(walk.box().shown());
    walk.closeBox();
    walk.shot(QStringLiteral("bulletin-3-failing-panel.png"));
    // A failing bulletin never asks for a restart, however many of its boxes are closed.
    QCOMPARE(walk.test->appExit.exits, 0);
}

void TestBulletinWalk::truncatedBulletinSaysItWasCutShort()
{
    // The status line said 200, then the body stopped: the box names the broken transfer.
    Walk walk(true, true, QString(), false, QStringLiteral("truncate"));
    QVERIFY(walk.window && walk.home);
    QTRY_VERIFY_WITH_TIMEOUT(walk.box().shown(), 20000);
    QCOMPARE(walk.box().title(), QStringLiteral("errore xml"));
    QTRY_VERIFY(walk.text(QStringLiteral("lblTitleWindows1")).contains(QStringLiteral("Event Type: risposta interrotta")));
    const QString text = walk.text(QStringLiteral("lblTitleWindows1"));
    QVERIFY2(text.contains(
                 QStringLiteral("La risposta del server si è interrotta prima della fine (codice 200, richiesta accolta).")),
             qPrintable(text));
    // The status was 200, so the text must not speak of a refused request, as it might if it were
    // chosen by the kind of failure alone.
    QVERIFY(!text.contains(QStringLiteral("rifiutata")));
    walk.shot(QStringLiteral("bulletin-7-truncated-box.png"));
}

void TestBulletinWalk::storedLevelsAfterAFailureAndARestart()
{
    // Declared outside the inner block so that it outlives the first run and its data folder.
    QTemporaryDir kept; // what the device keeps between the two runs
    {
        Walk walk(true, false);
        QVERIFY(walk.window && walk.home);
        QTRY_COMPARE(walk.home->alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
                     QStringLiteral("assets/Alerts/Vento_3.png"));
        walk.enter();
        // The bulletin's age and its origin are shown separately: a freshly fetched one has no
        // notice, while its past day is still named.
        QVERIFY(!walk.item(QStringLiteral("lblAvvisoIcone")));
        // Just fetched, but of a past day: the date stands beside the icons.
        QCOMPARE(walk.text(QStringLiteral("lblDataBollettino")), QStringLiteral("Bollettino del 23/12/2026"));
        walk.shot(QStringLiteral("bulletin-past-day-home.png"));

        // The next request fails: the same levels, marked with their date.
        walk.server.setFault(FeedPath, Fault::fromName(QStringLiteral("error")));
        // The tap opens the panel and asks for the bulletin again, this time against the fault
        // just set. The rows must keep vento at 3.
        QVERIFY(walk.tap(QStringLiteral("btnVento")));
        QTRY_VERIFY_WITH_TIMEOUT(walk.box().shown(), 20000);
        walk.closeBox();
        QTRY_COMPARE(walk.text(QStringLiteral("lblAvvisoBollettino")), Marked);
        QCOMPARE(walk.text(QStringLiteral("lblAllertaPrimoCampo")), QStringLiteral("vento"));
        QCOMPARE(walk.text(QStringLiteral("lblLivelloAllertaPrimoCampo")), QStringLiteral("Codice: 3"));
        walk.shot(QStringLiteral("bulletin-4-stored-panel.png"));
        // Copied while the first run still exists, because its data folder is used as the source.
        QVERIFY(QFile::copy(StoredBulletin::fileIn(walk.test->dataDir()), StoredBulletin::fileIn(kept.path())));
    }

    // A restart without network: the probe fails and so does the bulletin.
    Walk walk(false, true, kept.path());
    QVERIFY(walk.window && walk.home);
    QTRY_VERIFY_WITH_TIMEOUT(walk.box().shown(), 20000);
    QCOMPARE(walk.box().title(), QStringLiteral("Connessione"));
    walk.closeBox(); // the fake exit lets the walk go on
    walk.enter();
    // Entering starts another check, which fails like the first and brings a second message; it
    // has to be closed before the icons are looked at.
    QTRY_VERIFY(walk.box().shown());
    walk.closeBox();
    QCOMPARE(walk.picture(QStringLiteral("btnVento")), QStringLiteral("assets/Alerts/Vento_3.png"));
    QCOMPARE(walk.picture(QStringLiteral("btnIdrogeologico")), QStringLiteral("assets/Alerts/Idrogeologico_2.png"));
    QCOMPARE(walk.text(QStringLiteral("lblAvvisoIcone")), Marked);
    walk.shot(QStringLiteral("bulletin-5-restart-no-network.png"));
}

void TestBulletinWalk::startWithoutNetworkShowsTheStoredMap()
{
    QTemporaryDir kept;
    int boundaries = 0;
    QByteArray firstServer;
    {
        Walk walk(true, false, QString(), true);
        QVERIFY(walk.window && walk.home);
        GraphicsLayer *comuni = walk.home->mapLayers().layer(FeatureKind::Comuni);
        QTRY_VERIFY_WITH_TIMEOUT(comuni->graphics().size() > 0, 20000);
        QTRY_VERIFY(walk.home->alerts().bulletinAvailable());
        // The number of boundaries drawn from the live answer is the measure for the second run,
        // which has to draw as many from the file.
        boundaries = int(comuni->graphics().size());
        firstServer = walk.server.baseUrl().toUtf8();
        for (const QString &file :
             {StoredBulletin::fileIn(walk.test->dataDir()), StoredMapAnswers::schemeFile(walk.test->dataDir()),
              StoredMapAnswers::boundariesFile(walk.test->dataDir())}) {
            // The map's answers are written off the UI thread, shortly after they are shown.
            QTRY_VERIFY2(QFile::exists(file), qPrintable(file));
            QVERIFY2(QFile::copy(file, QDir(kept.path()).filePath(QFileInfo(file).fileName())), qPrintable(file));
        }
    }

    // No map server, no proxy page, no bulletin, no probe: only what the device kept.
    RunningApp offline(false);
    offline.storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1;ITA2"));
    for (const char *path : {"/arcgis", "/proxy"})
        offline.server.setFault(QLatin1String(path), Fault::fromName(QStringLiteral("drop")));
    // Each walk's sandbox has its own port: the kept answers name this one, as they would name
    // the one server of a real device.
    for (const QFileInfo &file : QDir(kept.path()).entryInfoList(QDir::Files)) {
        QFile in(file.filePath());
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(QDir(offline.test->dataDir()).filePath(file.fileName()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A plain replacement of the first server's base address in the file's bytes, applied to
        // the bulletin as well, where it changes nothing unless the address occurs. Each output
        // file is closed at the end of its round, so the contents are complete before load.
        out.write(in.readAll().replace(firstServer, offline.server.baseUrl().toUtf8()));
    }
    QVERIFY(offline.load());
    BasicMapHomeView *home = offline.home();
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(home->mapLoaded(), 20000);
    GraphicsLayer *comuni = home->mapLayers().layer(FeatureKind::Comuni);
    // The map counts as loaded before the boundaries are necessarily drawn, so they get a wait of
    // their own.
    QTRY_COMPARE_WITH_TIMEOUT(int(comuni->graphics().size()), boundaries, 20000);
    QCOMPARE(home->titleWindow1()->title(), QStringLiteral("Connessione"));
    QCOMPARE(home->alerts().bulletinNotice(), Marked);
    QVERIFY(home->municipalities().municipalityExtent().isValid());
    QVERIFY(home->municipalities().comuniModel()->rowCount() > 0);
    // No probe and no municipality answer: two messages, the second waits for the first.
    QCOMPARE(home->titleWindow1()->waiting(), 1);
    // Both messages have the same title, so the waiting count above is what proves there are two.
    // After the second is closed, entering brings a further one from the check it starts.
    home->titleWindow1()->close();
    QCOMPARE(home->titleWindow1()->title(), QStringLiteral("Connessione"));
    home->titleWindow1()->close();
    home->setApplicationReady();
    QTRY_VERIFY(offline.item(QStringLiteral("btnEntra")));
    QVERIFY(offline.tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));
    QTRY_VERIFY(home->titleWindow1()->shown());
    home->titleWindow1()->close();
    QTRY_VERIFY(!offline.item(QStringLiteral("messageBoxClose")));
    QVERIFY(offline.shot(QStringLiteral("bulletin-6-start-without-network.png")));

    // A stored answer for another layer address is not taken.
    QVERIFY(!StoredMapAnswers::readBoundaries(offline.test->dataDir(), QStringLiteral("http://altro/MapServer/0"),
                                              QStringLiteral("OBJECTID > 0")));
}

// A real window is loaded here, so this needs the full application object in place of the one
// without a GUI.
QTEST_MAIN(TestBulletinWalk)
#include "tst_bulletin_walk.moc"
