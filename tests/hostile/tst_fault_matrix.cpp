// Every outside service under every kind of network fault, set through the sandbox's own fault
// API, on the real window: the box or the silence each failure has, the UI thread never away
// for a second, no crash.
#include "net/Request.h"
#include "support/RunningApp.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/MessageBox.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeMunicipalities.h"

#include <QElapsedTimer>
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

// Past the probe's own 3 s time-out, and past every other request's transfer time-out.
constexpr int ProbeDelayMs = 4000;
constexpr int DelayMs = RequestOptions::DefaultTimeoutMs + 1000;

// The longest the UI thread went without running its event loop.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.restart());
        });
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
    const QVariantMap icons = home->alertPanel()->alertIcons();
    return std::any_of(icons.cbegin(), icons.cend(), [](const QVariant &v) { return !v.toString().endsWith(QLatin1String("_0.png")); });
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
};

bool TestFaultMatrix::setFault(RunningApp &run, const QString &path, const QString &kind, int times)
{
    QJsonObject fault{{QStringLiteral("path"), path}, {QStringLiteral("kind"), kind}, {QStringLiteral("times"), times}};
    if (kind == QLatin1String("error"))
        fault.insert(QStringLiteral("status"), 500);
    if (kind == QLatin1String("delay"))
        fault.insert(QStringLiteral("delayMs"), path == Probe ? ProbeDelayMs : DelayMs);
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

    const QString connessione = QStringLiteral("Connessione");
    const QString xml = QStringLiteral("errore xml");
    const QString transport = QStringLiteral("Errore:Event Target: bollettino di allerta");
    const QString unreadable = QStringLiteral("Bollettino non leggibile: ");
    const QString noNetwork = QStringLiteral("Connessione assente!!");
    const auto ready = int(Outcome::Ready);
    const auto box = int(Outcome::Box);

    // The map server: the municipality query and every layer description go through the proxy.
    for (const char *kind : {"drop", "error", "truncate", "invalid"})
        QTest::addRow("map server, %s", kind) << Proxy << kind << -1 << box << connessione << HomeMunicipalities::TextQueryFailed;
    QTest::newRow("map server, delay") << Proxy << "delay" << -1 << box << connessione << HomeMunicipalities::TextQueryFailed;

    // The bulletin: resent while the network is reachable, then its box.
    QTest::newRow("bulletin, drop") << Bulletin << "drop" << -1 << box << xml << transport;
    QTest::newRow("bulletin, error") << Bulletin << "error" << -1 << box << xml << transport;
    QTest::newRow("bulletin, truncate") << Bulletin << "truncate" << -1 << box << xml << transport;
    QTest::newRow("bulletin, invalid") << Bulletin << "invalid" << -1 << box << xml << unreadable;
    // One late answer: the time-out is a failure, resent at once, and the resend is answered.
    QTest::newRow("bulletin, delay once") << Bulletin << "delay" << 1 << ready << QString() << QString();

    // The content server's start-up item: a failure is silent.
    for (const char *kind : {"drop", "error", "truncate", "invalid", "delay"})
        QTest::addRow("content server, %s", kind) << Content << kind << -1 << ready << QString() << QString();

    // The probe: a failed or late check is the network found unreachable.
    for (const char *kind : {"drop", "error", "truncate", "delay"})
        QTest::addRow("probe, %s", kind) << Probe << kind << -1 << box << connessione << noNetwork;
    // Any answer at all is the network reached.
    QTest::newRow("probe, invalid") << Probe << "invalid" << -1 << ready << QString() << QString();
}

void TestFaultMatrix::everyServiceUnderEveryFault()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(int, times);
    QFETCH(int, outcome);
    QFETCH(QString, title);
    QFETCH(QString, textStart);

    RunningApp run;
    QVERIFY(setFault(run, path, kind, times));
    run.storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1"));
    QVERIFY(run.load());
    Heartbeat heartbeat;
    BasicMapHomeView *home = run.home();
    QVERIFY(home);
    MessageBox *box = home->titleWindow1();

    if (outcome == int(Outcome::Box)) {
        QTRY_VERIFY_WITH_TIMEOUT(box->shown(), 2 * DelayMs);
        QCOMPARE(box->title(), title);
        QVERIFY2(box->text().startsWith(textStart), qPrintable(box->text()));
    } else {
        // Ready, with today's levels on the map; nothing the user is told about.
        QTRY_COMPARE_WITH_TIMEOUT(home->lblMsgReg(), QStringLiteral("Applicazione pronta!"), 2 * DelayMs);
        QTRY_VERIFY2_WITH_TIMEOUT(levelsShown(home), qPrintable(QStringLiteral("asked: ") + asked(run)), 2 * DelayMs);
        // Still in the store for the panels, whichever of the map and the bulletin came first.
        QTRY_VERIFY_WITH_TIMEOUT(run.app->sharedStore()->contains(QStringLiteral("arrResultRischioOggi")), 2 * DelayMs);
        QVERIFY2(!box->shown(), qPrintable(box->title() + QStringLiteral(": ") + box->text()));
    }
    QVERIFY(!run.server.recorded(path).isEmpty());
    QVERIFY2(heartbeat.longestGapMs() < 1000, qPrintable(QString::number(heartbeat.longestGapMs())));
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
