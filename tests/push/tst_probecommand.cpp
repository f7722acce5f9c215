// allodra-check probe against an in-process sandbox: every row holds, and one fault on one
// server fails exactly that server's row.
#include "NmeaSource.h"
#include "PushService.h"
#include "SandboxServer.h"
#include "support/CheckCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestProbeCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyServerHolds();
    void oneFaultFailsItsRowOnly_data();
    void oneFaultFailsItsRowOnly();
    void tableForAPerson();

private:
    // The probe run while the sandbox keeps answering on this thread.
    CheckRun probe(const QStringList &extra = {});
    QJsonArray rows(const CheckRun &run);

    std::unique_ptr<SandboxServer> m_server;
    QTemporaryDir m_dir;
    QString m_settings;
};

void TestProbeCommand::init()
{
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen());
    QVERIFY(m_server->listenServices());
    QFile example(QStringLiteral(ALLODRA_SOURCE_DIR "/settings/example.json"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QJsonObject s = QJsonDocument::fromJson(example.readAll()).object();
    for (auto it = s.begin(); it != s.end(); ++it) {
        QString v = it.value().toString();
        v.replace(QStringLiteral("127.0.0.1:18080"), QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
        it.value() = v;
    }
    s.insert(QStringLiteral("pushServiceUrl"), PushService::of(*m_server)->url());
    s.insert(QStringLiteral("nmeaSource"), NmeaSource::of(*m_server)->source());
    // A password in an address is sent and never printed.
    s.insert(QStringLiteral("videoImageHost"),
             QStringLiteral("http://probe:Segreto1@127.0.0.1:%1/video-img").arg(m_server->port()));
    m_settings = writeFixture(QDir(m_dir.path()), QStringLiteral("settings.json"), QJsonDocument(s).toJson());
}

CheckRun TestProbeCommand::probe(const QStringList &extra)
{
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(ALLODRA_CHECK), QStringList{QStringLiteral("probe"), QStringLiteral("--settings"), m_settings,
                                                             QStringLiteral("--timeout-ms"), QStringLiteral("3000")}
                                                     + extra);
    if (!finished.wait(60000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QJsonArray TestProbeCommand::rows(const CheckRun &run)
{
    return QJsonDocument::fromJson(run.out).array();
}

void TestProbeCommand::everyServerHolds()
{
    const CheckRun run = probe();
    QCOMPARE(run.exitCode, 0);
    const QJsonArray checks = rows(run);
    QStringList names;
    for (const QJsonValue &v : checks) {
        const QJsonObject c = v.toObject();
        QVERIFY2(c.value(QLatin1String("ok")).toBool(), qPrintable(QJsonDocument(c).toJson(QJsonDocument::Compact)));
        QCOMPARE(c.keys(), QStringList({"check", "detail", "ms", "ok", "status", "url"}));
        QVERIFY(c.value(QLatin1String("status")).isNull() || c.value(QLatin1String("status")).toInt() > 0);
        QCOMPARE(c.value(QLatin1String("ms")).toDouble(), double(c.value(QLatin1String("ms")).toInt()));
        names.append(c.value(QLatin1String("check")).toString());
    }
    for (const char *expected : {"probe page", "bulletin", "layer configuration", "layer 0 description", "layer 6 query",
                                 "tile scheme", "tile", "content alias", "registration description", "registration call",
                                 "push service", "NMEA source", "social login page", "shortener", "video image"})
        QVERIFY2(names.count(QLatin1String(expected)) == 1, expected);
    // The shortener's key is a secret: sent, never printed.
    QFile file(m_settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray key =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("shortenerApiKey")).toString().toUtf8();
    QVERIFY(!key.isEmpty());
    for (const QByteArray &secret : {key, QByteArray("Segreto1")}) {
        QVERIFY(!run.out.contains(secret));
        QVERIFY(!run.err.contains(secret));
    }
}

void TestProbeCommand::oneFaultFailsItsRowOnly_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("row");
    const auto error = [](const char *path) {
        return QStringLiteral(R"({"path":"%1","kind":"error","status":503})").arg(QLatin1String(path));
    };
    QTest::newRow("probe page") << error("/probe.html") << "probe page";
    QTest::newRow("bulletin") << error("/arcgis/allodra/allerta.xml") << "bulletin";
    QTest::newRow("query of one layer") << QStringLiteral(
        R"({"path":"/arcgis/rest/services/Allodra/Risorse/MapServer/2/query","kind":"invalid"})")
                                        << "layer 2 query";
    QTest::newRow("tiles") << QStringLiteral(R"({"path":"/arcgis/rest/services/Allodra/BaseMap/MapServer/tile","kind":"drop"})")
                           << "tile";
    QTest::newRow("content") << error("/Nodaris/admin") << "content alias";
    QTest::newRow("registration description, once")
        << QStringLiteral(R"({"path":"/WebServiceAllodra","kind":"error","status":500,"times":1})") << "registration description";
    QTest::newRow("social login") << error("/social/dialog") << "social login page";
    QTest::newRow("shortener") << error("/shortener") << "shortener";
    QTest::newRow("video images") << error("/video-img") << "video image";
    QTest::newRow("push service down") << QStringLiteral("push") << "push service";
    QTest::newRow("NMEA receiver silent") << QStringLiteral("nmea") << "NMEA source";
}

void TestProbeCommand::oneFaultFailsItsRowOnly()
{
    QFETCH(QString, fault);
    QFETCH(QString, row);
    if (fault == QLatin1String("push"))
        PushService::of(*m_server)->stop();
    else if (fault == QLatin1String("nmea"))
        NmeaSource::of(*m_server)->setMode(NmeaSource::Silent);
    else
        QVERIFY(m_server->setFaultFromJson(fault.toUtf8()));
    const CheckRun run = probe();
    QCOMPARE(run.exitCode, 1);
    QStringList failed;
    for (const QJsonValue &v : rows(run)) {
        if (!v.toObject().value(QLatin1String("ok")).toBool())
            failed.append(v.toObject().value(QLatin1String("check")).toString());
    }
    QCOMPARE(failed, QStringList{row});
}

void TestProbeCommand::tableForAPerson()
{
    QVERIFY(m_server->setFaultFromJson(R"({"path":"/arcgis/allodra/allerta.xml","kind":"error","status":500})"));
    const CheckRun run = probe({QStringLiteral("--table")});
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QVERIFY(lines.first().startsWith("CHECK"));
    const qsizetype urlColumn = lines.first().indexOf("URL");
    for (const QByteArray &line : lines.mid(1)) {
        QCOMPARE(line.indexOf("http") == urlColumn || line.indexOf("ws:") == urlColumn || line.indexOf("socket:") == urlColumn
                     || line.indexOf("qrc:") == urlColumn,
                 true);
        QCOMPARE(line.contains(" FAIL "), line.startsWith("bulletin "));
    }
    QVERIFY(run.out.contains("bulletin"));
    QVERIFY(run.out.contains("500"));
}

QTEST_GUILESS_MAIN(TestProbeCommand)
#include "tst_probecommand.moc"
