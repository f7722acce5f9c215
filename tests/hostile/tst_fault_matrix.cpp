// Every outside service under every kind of network fault, set through the sandbox's own fault
// API, and a damaged layer configuration, on the real window: the box on screen or the silence
// each failure has, the UI thread never away for a second, no crash. The app's request
// time-out is cut to 1.5 s through its settings, so each cell takes seconds.
#include "core/StoreKeys.h"
#include "net/Request.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/shell/MessageBox.h"
#include "support/RunningApp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString Proxy = QStringLiteral("/proxy/proxy.ashx");
const QString Bulletin = QStringLiteral("/arcgis/allodra/allerta.xml");
const QString Content = QStringLiteral("/Nodaris/admin/call_rest/view");
const QString Probe = QStringLiteral("/probe.html");

const QString Tiles = QStringLiteral("/arcgis/rest/services/Allodra/BaseMap/MapServer/tile");

// Past the probe's own 3 s time-out, and past every other request's time-out.
constexpr int ProbeDelayMs = 4000;
constexpr int RequestTimeoutMs = 1500;
constexpr int DelayMs = RequestTimeoutMs + 1000;
// Tiles as slow as those that once held every connection past the queries' time-out.
constexpr int TileDelayMs = 30000;
// How long a cell may take to reach its outcome; it ends as soon as it does.
constexpr int OutcomeMs = 20000;

// The layer configuration the app reads instead of the good one.
enum class Config { Good, Invalid, Truncated };

// The longest the UI thread went without running its event loop.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_sinceLast.restart()); });
        m_sinceLast.start();
        m_timer.start();
    }
    qint64 longestGapMs() const { return std::max(m_longest, m_sinceLast.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};

enum class Outcome { Ready, Box };

// Today's levels of the sandbox's area ITA1 are on the map, not the level-0 images of the start.
bool levelsShown(BasicMapHomeView *home)
{
    const QVariantMap icons = home->alerts().alertIcons();
    return std::any_of(icons.cbegin(), icons.cend(),
                       [](const QVariant &v) { return !v.toString().endsWith(QLatin1String("_0.png")); });
}

// What the sandbox was asked, for a failure's message.
QString asked(const RunningApp &run)
{
    QStringList paths;
    for (const HttpRequest &r : run.server.recorded())
        paths.append(r.path.section(QLatin1Char('/'), -2));
    return paths.join(QLatin1Char(' '));
}

} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT
private slots:
    void everyServiceUnderEveryFault_data();
    void everyServiceUnderEveryFault();

private:
    bool setFault(RunningApp &run, const QString &path, const QString &kind, int times);
    static bool damage(const QString &configFile, Config config);
};

bool TestFaultMatrix::damage(const QString &configFile, Config config)
{
    QFile file(configFile);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray good = file.readAll();
    const QByteArray bad = config == Config::Invalid ? QByteArray("questo non \xc3\xa8 XML") : good.left(good.size() / 2);
    return file.resize(0) && file.write(bad) == bad.size();
}

bool TestFaultMatrix::setFault(RunningApp &run, const QString &path, const QString &kind, int times)
{
    QJsonObject fault{{QStringLiteral("path"), path}, {QStringLiteral("kind"), kind}, {QStringLiteral("times"), times}};
    if (kind == QLatin1String("error"))
        fault.insert(QStringLiteral("status"), 500);
    if (kind == QLatin1String("delay"))
        fault.insert(QStringLiteral("delayMs"), path == Probe ? ProbeDelayMs : path == Tiles ? TileDelayMs : DelayMs);
    return run.addFault(fault);
}

void TestFaultMatrix::everyServiceUnderEveryFault_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("times"); // requests the fault hits; -1 for all
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<int>("config");

    const QString connessione = QStringLiteral("Connessione");
    const QString xml = QStringLiteral("errore xml");
    const QString transport = QStringLiteral("Errore:Event Target: bollettino di allerta");
    const QString unreadable = QStringLiteral("Bollettino non leggibile: ");
    const QString noNetwork = QStringLiteral("Connessione assente!!");
    const auto ready = int(Outcome::Ready);
    const auto box = int(Outcome::Box);
    const auto good = int(Config::Good);

    // The map server: the municipality query and every layer description go through the proxy.
    for (const char *kind : {"drop", "error", "truncate", "invalid"})
        QTest::addRow("map server, %s", kind)
            << Proxy << kind << -1 << box << connessione << HomeMunicipalities::TextQueryFailed << good;
    QTest::newRow("map server, delay") << Proxy << "delay" << -1 << box << connessione << HomeMunicipalities::TextQueryFailed
                                       << good;

    // The bulletin: resent while the network is reachable, then its box.
    QTest::newRow("bulletin, drop") << Bulletin << "drop" << -1 << box << xml << transport << good;
    QTest::newRow("bulletin, error") << Bulletin << "error" << -1 << box << xml << transport << good;
    QTest::newRow("bulletin, truncate") << Bulletin << "truncate" << -1 << box << xml << transport << good;
    QTest::newRow("bulletin, invalid") << Bulletin << "invalid" << -1 << box << xml << unreadable << good;
    // One late answer: the time-out is a failure, resent at once, and the resend is answered.
    QTest::newRow("bulletin, delay once") << Bulletin << "delay" << 1 << ready << QString() << QString() << good;

    // The content server's start-up item: a failure is silent.
    for (const char *kind : {"drop", "error", "truncate", "invalid", "delay"})
        QTest::addRow("content server, %s", kind) << Content << kind << -1 << ready << QString() << QString() << good;

    // The probe: a failed or late check is the network found unreachable.
    for (const char *kind : {"drop", "error", "truncate", "delay"})
        QTest::addRow("probe, %s", kind) << Probe << kind << -1 << box << connessione << noNetwork << good;
    // Any answer at all is the network reached.
    QTest::newRow("probe, invalid") << Probe << "invalid" << -1 << ready << QString() << QString() << good;

    // A layer configuration that does not parse: its box over the loading screen.
    QTest::newRow("configuration, invalid") << QString() << QString() << 0 << box << QStringLiteral("config") << QString()
                                            << int(Config::Invalid);
    QTest::newRow("configuration, truncated")
        << QString() << QString() << 0 << box << QStringLiteral("config") << QString() << int(Config::Truncated);
    // Tiles that never come in time hold no connection the queries need: no false box.
    QTest::newRow("tiles, delay") << Tiles << "delay" << -1 << ready << QString() << QString() << good;
}

void TestFaultMatrix::everyServiceUnderEveryFault()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(int, times);
    QFETCH(int, outcome);
    QFETCH(QString, title);
    QFETCH(QString, textStart);
    QFETCH(int, config);

    RunningApp run(true, false, [](Settings &s) { s.requestTimeoutMs = RequestTimeoutMs; });
    QVERIFY(path.isEmpty() || setFault(run, path, kind, times));
    QVERIFY(config == int(Config::Good) || damage(run.app->settings().layerConfigFile, Config(config)));
    run.storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1"));
    QVERIFY(run.load());
    Heartbeat heartbeat;
    BasicMapHomeView *home = run.home();
    QVERIFY(home);
    MessageBox *box = home->titleWindow1();
    // The box as the window shows it, not only as the view asked for it.
    QObject *popup = run.window->findChild<QObject *>(QStringLiteral("titleWindow1"));
    QVERIFY(popup);

    if (outcome == int(Outcome::Box)) {
        QTRY_VERIFY_WITH_TIMEOUT(box->shown(), OutcomeMs);
        QCOMPARE(box->title(), title);
        QVERIFY2(box->text().startsWith(textStart), qPrintable(box->text()));
        QTRY_VERIFY(popup->property("opened").toBool());
    } else {
        // Ready, with today's levels on the map; nothing the user is told about.
        QTRY_COMPARE_WITH_TIMEOUT(home->lblMsgReg(), QStringLiteral("Applicazione pronta!"), OutcomeMs);
        QTRY_VERIFY2_WITH_TIMEOUT(levelsShown(home), qPrintable(QStringLiteral("asked: ") + asked(run)), OutcomeMs);
        // Still in the store for the panels, whichever of the map and the bulletin came first.
        QTRY_VERIFY_WITH_TIMEOUT(run.app->sharedStore()->contains(StoreKeys::arrResultRischioOggi), OutcomeMs);
        QVERIFY2(!box->shown(), qPrintable(box->title() + QStringLiteral(": ") + box->text()));
        QVERIFY(!popup->property("visible").toBool());
    }
    if (!path.isEmpty())
        QVERIFY(!run.server.recorded(path).isEmpty());
    // The new faults as the citizen sees them: the box over the loading screen, the map
    // without tiles but with its boundaries.
    if (config != int(Config::Good) || path == Tiles) {
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-"));
        QVERIFY(run.shot(QStringLiteral("fault-%1.png").arg(name)));
    }
    QVERIFY2(heartbeat.longestGapMs() < 1000, qPrintable(QString::number(heartbeat.longestGapMs())));
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
