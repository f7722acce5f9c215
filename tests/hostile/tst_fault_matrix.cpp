// Every outside service under every kind of network fault, set through the sandbox's own fault
// API, on the real window: the box or the silence each failure has, the UI thread never away
// for a second, no crash.
#include "support/RunningApp.h"
#include "views/BasicMapHomeView.h"
#include "views/MessageBox.h"
#include "views/home/HomeAlerts.h"
#include "views/home/HomeMunicipalities.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString Proxy = QStringLiteral("/proxy/proxy.ashx");
const QString Bulletin = QStringLiteral("/arcgis/allodra/allerta.xml");
const QString Content = QStringLiteral("/Nodaris/admin/call_rest/view");
const QString Probe = QStringLiteral("/probe.html");

// Longer than the probe's own 3 s time-out. Requests carry no transfer time-out of their own
// yet, so a late map, bulletin or content answer is still taken when it comes.
constexpr int DelayMs = 4000;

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

} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT
private slots:
    void everyServiceUnderEveryFault_data();
    void everyServiceUnderEveryFault();

private:
    bool setFault(RunningApp &run, const QString &path, const QString &kind);
};

bool TestFaultMatrix::setFault(RunningApp &run, const QString &path, const QString &kind)
{
    QJsonObject fault{{QStringLiteral("path"), path}, {QStringLiteral("kind"), kind}};
    if (kind == QLatin1String("error"))
        fault.insert(QStringLiteral("status"), 500);
    if (kind == QLatin1String("delay"))
        fault.insert(QStringLiteral("delayMs"), DelayMs);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(run.server.baseUrl() + QStringLiteral("/__sandbox/fault")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(fault).toJson()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    return finished.wait(5000) && reply->error() == QNetworkReply::NoError;
}

void TestFaultMatrix::everyServiceUnderEveryFault_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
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
        QTest::addRow("map server, %s", kind) << Proxy << kind << box << connessione << HomeMunicipalities::TextQueryFailed;
    QTest::newRow("map server, delay") << Proxy << "delay" << ready << QString() << QString();

    // The bulletin: resent while the network is reachable, then its box.
    QTest::newRow("bulletin, drop") << Bulletin << "drop" << box << xml << transport;
    QTest::newRow("bulletin, error") << Bulletin << "error" << box << xml << transport;
    QTest::newRow("bulletin, truncate") << Bulletin << "truncate" << box << xml << transport;
    QTest::newRow("bulletin, invalid") << Bulletin << "invalid" << box << xml << unreadable;
    QTest::newRow("bulletin, delay") << Bulletin << "delay" << ready << QString() << QString();

    // The content server's start-up item: a failure is silent.
    for (const char *kind : {"drop", "error", "truncate", "invalid", "delay"})
        QTest::addRow("content server, %s", kind) << Content << kind << ready << QString() << QString();

    // The probe: a failed or late check is the network found unreachable.
    for (const char *kind : {"drop", "error", "truncate", "delay"})
        QTest::addRow("probe, %s", kind) << Probe << kind << box << connessione << noNetwork;
    // Any answer at all is the network reached.
    QTest::newRow("probe, invalid") << Probe << "invalid" << ready << QString() << QString();
}

void TestFaultMatrix::everyServiceUnderEveryFault()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QFETCH(QString, title);
    QFETCH(QString, textStart);

    RunningApp run;
    QVERIFY(setFault(run, path, kind));
    run.storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1"));
    QVERIFY(run.load());
    Heartbeat heartbeat;
    BasicMapHomeView *home = run.home();
    QVERIFY(home);
    MessageBox *box = home->titleWindow1();

    if (outcome == int(Outcome::Box)) {
        QTRY_VERIFY_WITH_TIMEOUT(box->shown(), 20000);
        QCOMPARE(box->title(), title);
        QVERIFY2(box->text().startsWith(textStart), qPrintable(box->text()));
    } else {
        // Ready, with today's levels on the map; nothing failed that the user is told about.
        QTRY_COMPARE_WITH_TIMEOUT(home->lblMsgReg(), QStringLiteral("Applicazione pronta!"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!home->alertPanel()->alertIcons().isEmpty(), 20000);
        QVERIFY2(!box->shown(), qPrintable(box->title() + QStringLiteral(": ") + box->text()));
    }
    QVERIFY(!run.server.recorded(path).isEmpty());
    QVERIFY2(heartbeat.longestGapMs() < 1000, qPrintable(QString::number(heartbeat.longestGapMs())));
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
