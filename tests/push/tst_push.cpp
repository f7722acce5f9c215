// The desktop push client: the consent asked once and remembered, the token from the sandbox's
// push service, the whole chain register-then-receive, and an unreachable service.
#include "PushService.h"
#include "Registration.h"
#include "SandboxServer.h"
#include "core/DeviceRegistration.h"
#include "core/PushPermissionPrompt.h"
#include "platform/DesktopPushClient.h"
#include "platform/fakes/FakePushClient.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Drives a DesktopPushClient against a sandbox server in the same process, with fakes standing in
// for the consent prompt and the system notifier. The fakes and the consent file's path are shared
// by the test functions, so init() gives each run a new server, no consent file and reset fakes.
// Tests that aren't about consent write "granted" to that file before they build the client, and
// registration then goes on without a question. Tokens, refusals and notifications arrive as
// signals, so the spies are attached before registerForPushNotifications() is called.
class TestPush : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void consentIsAskedOnceAndRemembered_data();
    void consentIsAskedOnceAndRemembered();
    void registeredDeviceReceivesItsMunicipalityPushes();
    void unreachableServiceIsARefusal_data();
    void unreachableServiceIsARefusal();
    void promptAnswersOnce();

private:
    QString consentFile() const { return QDir(m_dir.path()).filePath(QStringLiteral("push-consent")); }

    std::unique_ptr<SandboxServer> m_server;
    QTemporaryDir m_dir;
    // The clients work on these two fakes while they live. They are locals of the test functions,
    // so they are gone before init() overwrites the fakes.
    FakePushConsent m_consent;
    FakeSystemNotifier m_notifier;
};

// Qt Test calls this before each data row as well as each function. Without it the "refused" row
// would find the answer "granted" that the row before it had stored.
void TestPush::init()
{
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen());
    QVERIFY(m_server->listenServices());
    QFile::remove(consentFile());
    m_consent = {};
    m_notifier = {};
}

void TestPush::consentIsAskedOnceAndRemembered_data()
{
    QTest::addColumn<bool>("granted");
    QTest::newRow("granted") << true;
    QTest::newRow("refused") << false;
}

// Two clients use the same consent file one after the other. The first must ask and store the
// answer, and the second must act on the stored answer alone.
void TestPush::consentIsAskedOnceAndRemembered()
{
    QFETCH(bool, granted);
    const QUrl url(PushService::of(*m_server)->url());
    {
        // The block destroys this client before the next one is built, as between two runs of the
        // app.
        DesktopPushClient client(url, consentFile(), m_consent, &m_notifier);
        QSignalSpy tokens(&client, &PushClient::tokenReceived);
        QSignalSpy refusals(&client, &PushClient::refused);
        client.registerForPushNotifications();
        client.registerForPushNotifications(); // while the prompt is open
        QCOMPARE(m_consent.asked, 1);
        m_consent.answer(granted);
        if (granted) {
            // The token needs a round trip to the push service, so it is waited for. A refusal is
            // emitted while the answer is given, so the other branch reads it at once.
            QVERIFY(tokens.wait());
            QVERIFY(tokens.first().at(0).toString().startsWith(QLatin1String("sandbox-")));
            // Asked again, the same connection hands out the same token.
            client.registerForPushNotifications();
            // The second token is already there when the call returns; no wait is needed.
            QCOMPARE(tokens.size(), 2);
            QCOMPARE(tokens.at(1).at(0), tokens.at(0).at(0));
        } else {
            QCOMPARE(refusals.size(), 1);
            QCOMPARE(refusals.first().at(0).toString(), DesktopPushClient::refusedMessage());
        }
        QCOMPARE(refusals.isEmpty(), granted);
    }
    // The next run reads the answer instead of asking.
    DesktopPushClient again(url, consentFile(), m_consent, &m_notifier);
    QSignalSpy tokens(&again, &PushClient::tokenReceived);
    QSignalSpy refusals(&again, &PushClient::refused);
    again.registerForPushNotifications();
    // The fake was not reset in between, so a count still at 1 means that the second client asked
    // nothing.
    QCOMPARE(m_consent.asked, 1);
    if (granted)
        QVERIFY(tokens.wait());
    else
        QCOMPARE(refusals.size(), 1);
}

// The order matters: the client first gets its token, the registration then ties that token to a
// municipality, and only after that can a push for the municipality find the device.
void TestPush::registeredDeviceReceivesItsMunicipalityPushes()
{
    QFile file(consentFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("granted\n");
    // Closing flushes the buffered text, so the client built next can read it.
    file.close();
    DesktopPushClient client(QUrl(PushService::of(*m_server)->url()), consentFile(), m_consent, &m_notifier);
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    QSignalSpy notifications(&client, &PushClient::notificationReceived);
    client.registerForPushNotifications();
    QVERIFY(tokens.wait());
    const QString token = tokens.first().at(0).toString();

    QNetworkAccessManager network;
    DeviceRegistration registration(&network);
    QSignalSpy registered(&registration, &DeviceRegistration::succeeded);
    const QString comune = QStringLiteral("Pian dell'Orso");
    registration.start(QUrl(m_server->baseUrl() + QString::fromLatin1(Registration::Path) + QStringLiteral("?wsdl")),
                       DeviceRegistration::callFor(false, token, comune, QDateTime::currentDateTime()));
    QVERIFY(registered.wait());

    // push() returns the number of devices it reached: 0 for a municipality nobody registered for,
    // 1 for the registered one.
    QCOMPARE(PushService::of(*m_server)->push(QStringLiteral("Zòcca"), QStringLiteral("Allerta"), QStringLiteral("non per te")), 0);
    QCOMPARE(PushService::of(*m_server)->push(comune, QStringLiteral("Allerta"), QStringLiteral("Allerta arancione per domani")), 1);
    QVERIFY(notifications.wait());
    // The push for the other municipality went out first, so a single notification here also shows
    // that it did not reach this client.
    QCOMPARE(notifications.size(), 1);
    const PushNotification n = notifications.first().at(0).value<PushNotification>();
    QCOMPARE(n.text, QStringLiteral("Allerta arancione per domani"));
    QCOMPARE(n.parameters.value(QStringLiteral("municipality")), comune);
    QCOMPARE(m_notifier.shown.size(), 1);
    QCOMPARE(m_notifier.shown.first(), std::make_pair(QStringLiteral("Allerta"), QStringLiteral("Allerta arancione per domani")));
}

void TestPush::unreachableServiceIsARefusal_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("silentServer");
    // An empty url tells the test to build the address itself, because the port is known only at
    // run time.
    QTest::newRow("nothing listening") << QString() << false;
    QTest::newRow("never answers") << QString() << true;
    QTest::newRow("not a WebSocket address") << QStringLiteral("http://127.0.0.1:1/push") << false;
}

void TestPush::unreachableServiceIsARefusal()
{
    QFETCH(QString, url);
    QFETCH(bool, silentServer);
    QTcpServer silent; // accepts connections and never speaks
    QTcpServer closed;
    // Listening without a port lets the system choose a free one. Once closed, its number serves
    // as an address where nothing listens.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    if (url.isEmpty()) {
        if (silentServer)
            QVERIFY(silent.listen(QHostAddress::LocalHost));
        url = QStringLiteral("ws://127.0.0.1:%1/push").arg(silentServer ? silent.serverPort() : closedPort);
    }
    QFile file(consentFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("granted\n");
    file.close();
    DesktopPushClient client{QUrl(url), consentFile(), m_consent, &m_notifier};
    // Only this timeout ends the "never answers" row. At 300 ms it runs out well within the five
    // seconds that QTRY_COMPARE waits by default.
    client.setConnectTimeoutMs(300);
    QSignalSpy refusals(&client, &PushClient::refused);
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    client.registerForPushNotifications();
    // Polling the count works whether the refusal is emitted during the call or later.
    // QSignalSpy::wait() would miss one emitted before it starts.
    QTRY_COMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().at(0).toString(), DesktopPushClient::unreachableMessage());
    QVERIFY(tokens.isEmpty());
}

void TestPush::promptAnswersOnce()
{
    PushPermissionPrompt prompt;
    QSignalSpy open(&prompt, &PushPermissionPrompt::openChanged);
    int answers = 0;
    bool last = false;
    prompt.askPushConsent([&](bool granted) { ++answers; last = granted; });
    QVERIFY(prompt.isOpen());
    prompt.allow();
    // The callback must not run again: answers stays at 1 and last stays true.
    prompt.deny(); // a second tap on a closing prompt
    QCOMPARE(answers, 1);
    QVERIFY(last);
    QVERIFY(!prompt.isOpen());
    // One change for opening and one for closing. A deny() that closed the prompt again would make
    // it three.
    QCOMPARE(open.size(), 2);
}

QTEST_GUILESS_MAIN(TestPush)
#include "tst_push.moc"
