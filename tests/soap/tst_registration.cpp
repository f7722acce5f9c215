// The device's registration call against the sandbox's registration service: the operation,
// the four texts as the service received them, and the message box of each failure.
#include "Registration.h"
#include "SandboxServer.h"
#include "core/DeviceRegistration.h"
#include "core/StoredTexts.h"
#include "support/CheckCommand.h"
#include "support/SandboxConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs registrations against a sandbox server inside the test process and compares what the caller
// is told with what the service wrote in its journal. Most tests build a call with callFor(),
// start it through run() and read the outcome as a list of texts. The last test drives the
// command-line check instead, and reads its exit code and JSON output. init() replaces the server
// before each test row, so journal entries and injected faults do not pass from one to the next.
class TestRegistration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void registrationTime_data();
    void registrationTime();
    void serviceJournalsTheFourTexts_data();
    void serviceJournalsTheFourTexts();
    void failures_data();
    void failures();
    void twoRegistrationsCloseTogetherAreTwoCalls();
    void checkCommandRegisters_data();
    void checkCommandRegisters();

private:
    // Follows the current server, so it is valid only after init() has made that server listen.
    QUrl wsdlUrl() const { return QUrl(m_server->baseUrl() + QString::fromLatin1(Registration::Path) + QStringLiteral("?wsdl")); }
    QStringList run(DeviceRegistration &registration, const DeviceRegistration::Call &call);

    std::unique_ptr<SandboxServer> m_server;
    QNetworkAccessManager m_network;
};

void TestRegistration::init()
{
    // Runs before every data row too, not just once per test function. The exact journal sizes
    // checked below depend on starting from a new server.
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen());
}

void TestRegistration::registrationTime_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    // Day and month carry no leading zero, while hours, minutes and seconds have two digits: 7
    // March at 9:05:01 becomes "7/3/2026 09:05:01".
    QTest::newRow("single digits") << QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1)) << "7/3/2026 09:05:01";
    QTest::newRow("double digits") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "31/12/2026 23:59:59";
    QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)) << "1/1/2027 00:00:00";
}

void TestRegistration::registrationTime()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(StoredTexts::registrationTimeText(time), text);
}

// Turns the two signals into one comparable value: an empty list for success, title and text for a
// failure, and the single entry "no answer" when neither signal came within 8 seconds.
QStringList TestRegistration::run(DeviceRegistration &registration, const DeviceRegistration::Call &call)
{
    // Both spies are attached before start(), so a signal sent from within start() is counted as
    // well.
    QSignalSpy ok(&registration, &DeviceRegistration::succeeded);
    QSignalSpy failed(&registration, &DeviceRegistration::failed);
    registration.start(wsdlUrl(), call);
    if (!QTest::qWaitFor([&] { return !ok.isEmpty() || !failed.isEmpty(); }, 8000))
        return {QStringLiteral("no answer")};
    if (failed.isEmpty())
        return {};
    return {failed.first().at(0).toString(), failed.first().at(1).toString()};
}

void TestRegistration::serviceJournalsTheFourTexts_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("municipality");
    QTest::newRow("register") << false << "Borgo d'Allodra";
    QTest::newRow("update") << true << "Éremo San Michele";
    // Markup characters, both kinds of quote, an accented letter and the CDATA end mark. Put into
    // the envelope unescaped, the < and & would break the XML; the journal must show the text as
    // it was typed.
    QTest::newRow("XML special characters") << false << "Pian <dell'Orso> & \"Zòcca\" ]]>";
}

void TestRegistration::serviceJournalsTheFourTexts()
{
    QFETCH(bool, update);
    QFETCH(QString, municipality);
    DeviceRegistration registration(&m_network);
    const auto call =
        DeviceRegistration::callFor(update, QStringLiteral("tok-1"), municipality, QDateTime(QDate(2026, 5, 4), QTime(8, 7, 6)));
    // The empty list is run()'s value for success; a failure would show its title and text in the
    // comparison.
    QCOMPARE(run(registration, call), QStringList());
    const QList<Registration::Entry> journal = Registration::of(*m_server)->journal();
    QCOMPARE(journal.size(), 1);
    // The operation name is matched letter by letter, so "updateRegisterdDevice" has to keep this
    // spelling here and in the rows below.
    QCOMPARE(journal[0].operation, update ? QStringLiteral("updateRegisterdDevice") : QStringLiteral("registerDevice"));
    // The order is token, municipality, time and an empty fourth text. The fixed date of 4 May
    // 2026, 08:07:06, must arrive as "4/5/2026 08:07:06".
    QCOMPARE(journal[0].arguments,
             (QStringList{QStringLiteral("tok-1"), municipality, QStringLiteral("4/5/2026 08:07:06"), QString()}));
    QVERIFY(!journal[0].fault);
}

void TestRegistration::failures_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("faultPath");
    QTest::addColumn<QString>("faultKind");
    QTest::addColumn<bool>("soapFault");
    QTest::addColumn<QString>("text");
    // Rows fail at one of two stages. With a path, the description request itself is broken, and
    // registering and updating give the same text. With soapFault, the description loads and the
    // operation answers a fault, and the text then depends on the operation.
    const QString service = QString::fromLatin1(Registration::Path);
    QTest::newRow("description unavailable") << false << service << "error" << false << "Server non disponibile!";
    QTest::newRow("description invalid") << true << service << "invalid" << false << "Server non disponibile!";
    QTest::newRow("register fault") << false << QString() << QString() << true << "Registrazione fallita!";
    QTest::newRow("update fault") << true << QString() << QString() << true << "Update fallito!";
}

void TestRegistration::failures()
{
    QFETCH(bool, update);
    QFETCH(QString, faultPath);
    QFETCH(QString, faultKind);
    QFETCH(bool, soapFault);
    QFETCH(QString, text);
    if (!faultPath.isEmpty())
        m_server->setFault(faultPath, Fault::fromName(faultKind));
    const auto call =
        DeviceRegistration::callFor(update, QStringLiteral("tok"), QStringLiteral("Àrola"), QDateTime::currentDateTime());
    // The fault is keyed by operation name, so the call must be built first: callFor() decides
    // between the two operations.
    if (soapFault)
        Registration::of(*m_server)->setFault(call.operation, QStringLiteral("Database non disponibile"));
    DeviceRegistration registration(&m_network);
    QCOMPARE(run(registration, call), (QStringList{QStringLiteral("Web Service"), text}));
}

void TestRegistration::twoRegistrationsCloseTogetherAreTwoCalls()
{
    // Two objects share one network manager, and both are started before the test waits, so
    // neither may replace or swallow the other's call.
    DeviceRegistration first(&m_network), second(&m_network);
    QSignalSpy ok1(&first, &DeviceRegistration::succeeded), ok2(&second, &DeviceRegistration::succeeded);
    const QDateTime now = QDateTime::currentDateTime();
    first.start(wsdlUrl(), DeviceRegistration::callFor(true, QStringLiteral("a"), QStringLiteral("Zòcca"), now));
    second.start(wsdlUrl(), DeviceRegistration::callFor(false, QStringLiteral("b"), QStringLiteral("Zòcca"), now));
    QTRY_VERIFY(ok1.size() == 1 && ok2.size() == 1);
    // The calls may reach the service in either order. Joining operation and token and then
    // sorting makes the comparison independent of that, while still showing which token went with
    // which operation.
    QStringList operations;
    for (const Registration::Entry &e : Registration::of(*m_server)->journal())
        operations.append(e.operation + QLatin1Char(':') + e.arguments[0]);
    operations.sort();
    QCOMPARE(operations, (QStringList{QStringLiteral("registerDevice:b"), QStringLiteral("updateRegisterdDevice:a")}));
}

void TestRegistration::checkCommandRegisters_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<bool>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("operation");
    QTest::newRow("register") << QStringList() << false << 0 << "registerDevice";
    QTest::newRow("update") << QStringList{QStringLiteral("--update")} << false << 0 << "updateRegisterdDevice";
    QTest::newRow("fault") << QStringList() << true << 1 << "registerDevice";
}

void TestRegistration::checkCommandRegisters()
{
    QFETCH(QStringList, extra);
    QFETCH(bool, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, operation);
    // Holds the configuration and the settings file, and is deleted with them when the function
    // ends, after the tool has finished.
    QTemporaryDir dir;
    const QString config = writeConfigForPort(m_server->port(), dir.path());
    const QString settings = QDir(dir.path()).filePath(QStringLiteral("settings.json"));
    QFile settingsFile(settings);
    QVERIFY(settingsFile.open(QIODevice::WriteOnly));
    settingsFile.write("{\"mapServerUrl\": \"" + m_server->baseUrl().toUtf8() + "/arcgis\"}");
    // Closing writes out the buffered text, so the tool finds the complete file when it starts.
    settingsFile.close();
    if (fault)
        Registration::of(*m_server)->setFault(operation, QStringLiteral("no"));
    // The sandbox answers on this thread, while the tool runs.
    const CheckRun check =
        runCheck(QStringList{QStringLiteral("register"), QStringLiteral("--config"), config, QStringLiteral("--token"),
                             QStringLiteral("t<1>"), QStringLiteral("--municipality"), QStringLiteral("Borgo d'Allodra"),
                             QStringLiteral("--settings"), settings}
                 + extra);
    QCOMPARE(check.exitCode, exitCode);
    const QJsonObject out = QJsonDocument::fromJson(check.out).object();
    QCOMPARE(out.value(QLatin1String("operation")).toString(), operation);
    const QJsonArray args = out.value(QLatin1String("arguments")).toArray();
    // The size is checked before the entries are read by index.
    QCOMPARE(args.size(), 4);
    QCOMPARE(args[0].toString(), QStringLiteral("t<1>"));
    QCOMPARE(args[1].toString(), QStringLiteral("Borgo d'Allodra"));
    // The tool takes the time from the clock, so only its shape can be checked: one or two digits
    // for day and month, two for each part of the time.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                .match(args[2].toString())
                .hasMatch());
    QCOMPARE(args[3].toString(), QString());
    // Operation and arguments are printed in both cases; only the ending differs, with "result" on
    // success and an "error" object holding title and text on failure.
    if (exitCode == 0) {
        QCOMPARE(out.value(QLatin1String("result")).toString(), QStringLiteral("ok"));
    } else {
        const QJsonObject error = out.value(QLatin1String("error")).toObject();
        QCOMPARE(error.value(QLatin1String("title")).toString(), QStringLiteral("Web Service"));
        QCOMPARE(error.value(QLatin1String("text")).toString(), QStringLiteral("Registrazione fallita!"));
    }
    // A faulted call is journalled too, so one entry is expected in every row, and the token must
    // have arrived with its angle brackets intact.
    QCOMPARE(Registration::of(*m_server)->journal().size(), 1);
    QCOMPARE(Registration::of(*m_server)->journal()[0].arguments.value(0), QStringLiteral("t<1>"));
}

QTEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
