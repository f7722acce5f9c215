// The desktop push client: the consent asked once and remembered, the token from the sandbox's
// push service, the whole chain register-then-receive, and an unreachable service.
#include "PushService.h"
#include "Registration.h"
#include "SandboxServer.h"
#include "core/DeviceRegistration.h"
#include "core/PushPermissionPrompt.h"
#include "platform/DesktopPushClient.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakePushClient.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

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
    void pausesGrowWithJitter_data();
    void pausesGrowWithJitter();
    void reconnectsAfterServiceComesBack();
    void switchTurnsPushOffAndOn();
    void testMessageComesBackOnTheSameConnection();
    void tokenArrivesFirstOnTheConnectionThread();

private:
    void grantConsent();
    QString registerToken(const QString &token, const QString &comune);
    QString consentFile() const { return QDir(m_dir.path()).filePath(QStringLiteral("push-consent")); }

    std::unique_ptr<SandboxServer> m_server;
    QTemporaryDir m_dir;
    FakePushConsent m_consent;
};

void TestPush::init()
{
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen());
    QVERIFY(m_server->listenServices());
    QFile::remove(consentFile());
    m_consent = {};
}

void TestPush::consentIsAskedOnceAndRemembered_data()
{
    QTest::addColumn<bool>("granted");
    QTest::newRow("granted") << true;
    QTest::newRow("refused") << false;
}

void TestPush::consentIsAskedOnceAndRemembered()
{
    QFETCH(bool, granted);
    const QUrl url(PushService::of(*m_server)->url());
    {
        DesktopPushClient client(url, consentFile(), m_consent);
        QSignalSpy tokens(&client, &PushClient::tokenReceived);
        QSignalSpy refusals(&client, &PushClient::refused);
        client.registerForPushNotifications();
        client.registerForPushNotifications(); // while the prompt is open
        QCOMPARE(m_consent.asked, 1);
        m_consent.answer(granted);
        if (granted) {
            QVERIFY(tokens.wait());
            QVERIFY(tokens.first().at(0).toString().startsWith(QLatin1String("sandbox-")));
            // Asked again, the same connection hands out the same token.
            client.registerForPushNotifications();
            QCOMPARE(tokens.size(), 2);
            QCOMPARE(tokens.at(1).at(0), tokens.at(0).at(0));
        } else {
            QCOMPARE(refusals.size(), 1);
            QCOMPARE(refusals.first().at(0).toString(), DesktopPushClient::refusedMessage());
        }
        QCOMPARE(refusals.isEmpty(), granted);
    }
    // The next run reads the answer instead of asking.
    DesktopPushClient again(url, consentFile(), m_consent);
    QSignalSpy tokens(&again, &PushClient::tokenReceived);
    QSignalSpy refusals(&again, &PushClient::refused);
    again.registerForPushNotifications();
    QCOMPARE(m_consent.asked, 1);
    if (granted)
        QVERIFY(tokens.wait());
    else
        QCOMPARE(refusals.size(), 1);
}

void TestPush::registeredDeviceReceivesItsMunicipalityPushes()
{
    QFile file(consentFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("granted\n");
    file.close();
    DesktopPushClient client(QUrl(PushService::of(*m_server)->url()), consentFile(), m_consent);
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

    QCOMPARE(PushService::of(*m_server)->push(QStringLiteral("Zòcca"), QStringLiteral("Allerta"), QStringLiteral("non per te")),
             0);
    QCOMPARE(PushService::of(*m_server)->push(comune, QStringLiteral("Allerta"), QStringLiteral("Allerta arancione per domani")),
             1);
    QVERIFY(notifications.wait());
    QCOMPARE(notifications.size(), 1);
    const PushNotification n = notifications.first().at(0).value<PushNotification>();
    QCOMPARE(n.text, QStringLiteral("Allerta arancione per domani"));
    QCOMPARE(n.parameters.value(QStringLiteral("municipality")), comune);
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
    DesktopPushClient client{QUrl(url), consentFile(), m_consent};
    client.setConnectTimeoutMs(300);
    QSignalSpy refusals(&client, &PushClient::refused);
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    client.registerForPushNotifications();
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
    prompt.askPushConsent([&](bool granted) {
        ++answers;
        last = granted;
    });
    QVERIFY(prompt.isOpen());
    prompt.allow();
    prompt.deny(); // a second tap on a closing prompt
    QCOMPARE(answers, 1);
    QVERIFY(last);
    QVERIFY(!prompt.isOpen());
    QCOMPARE(open.size(), 2);
}

void TestPush::grantConsent()
{
    QFile file(consentFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("granted\n");
}

// Registers `token` for `comune` with the sandbox; returns an error text, empty when it worked.
QString TestPush::registerToken(const QString &token, const QString &comune)
{
    QNetworkAccessManager network;
    DeviceRegistration registration(&network);
    QSignalSpy registered(&registration, &DeviceRegistration::succeeded);
    registration.start(QUrl(m_server->baseUrl() + QString::fromLatin1(Registration::Path) + QStringLiteral("?wsdl")),
                       DeviceRegistration::callFor(false, token, comune, QDateTime::currentDateTime()));
    return registered.wait() ? QString() : QStringLiteral("registration failed");
}

void TestPush::pausesGrowWithJitter_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<quint32>("random");
    QTest::addColumn<int>("pause");
    QTest::newRow("first, shortest draw") << 0 << 0u << 500;
    QTest::newRow("first, longest draw") << 0 << 500u << 1000;
    QTest::newRow("fourth doubles three times") << 3 << 0u << 4000;
    QTest::newRow("draw wraps within the range") << 1 << 1002u << 1001;
    QTest::newRow("capped however many attempts")
        << 40 << 0xFFFFFFFFu
        << DesktopPushClient::LongestPauseMs / 2 + int(0xFFFFFFFFu % (DesktopPushClient::LongestPauseMs / 2 + 1));
}

void TestPush::pausesGrowWithJitter()
{
    QFETCH(int, attempt);
    QFETCH(quint32, random);
    QFETCH(int, pause);
    QCOMPARE(DesktopPushClient::pauseBefore(attempt, random), pause);
}

// The service stops for 20 seconds of the client's clock (each attempt meanwhile fails and the
// pauses grow), then comes back: the client reconnects by itself, delivers the new token, and
// a message the service sends twice arrives once.
void TestPush::reconnectsAfterServiceComesBack()
{
    grantConsent();
    FakeClock clock;
    PushService &service = *PushService::of(*m_server);
    DesktopPushClient client(QUrl(service.url()), consentFile(), m_consent, &clock);
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    QSignalSpy refusals(&client, &PushClient::refused);
    QSignalSpy scheduled(&client, &DesktopPushClient::reconnectScheduled);
    QSignalSpy notifications(&client, &PushClient::notificationReceived);
    client.registerForPushNotifications();
    QVERIFY(tokens.wait());
    QVERIFY(client.isConnected());

    service.stop();
    QTRY_COMPARE(scheduled.size(), 1);
    QVERIFY(!client.isConnected());
    qint64 down = 0;
    while (down < 20000) {
        const int attempt = int(scheduled.size()) - 1;
        const int pause = scheduled.last().at(0).toInt();
        QVERIFY2(pause >= DesktopPushClient::pauseBefore(attempt, 0) && pause <= DesktopPushClient::pauseBefore(attempt, 0) * 2,
                 qPrintable(QString::number(pause)));
        clock.advance(pause);
        down += pause;
        QTRY_COMPARE(scheduled.size(), attempt + 2); // that attempt failed too
    }
    QVERIFY(scheduled.size() >= 4);
    QVERIFY(refusals.isEmpty()); // a drop after a good connection is no refusal

    // Back, and the network changes: the client does not wait out its pause.
    QVERIFY(service.restart());
    client.reconnectNow();
    QTRY_COMPARE(tokens.size(), 2);
    QVERIFY(client.isConnected());
    const QString token = tokens.last().at(0).toString();
    QVERIFY(token != tokens.first().at(0).toString());

    const QString comune = QStringLiteral("Zòcca");
    QCOMPARE(registerToken(token, comune), QString());
    QCOMPARE(service.push(comune, QStringLiteral("Allerta"), QStringLiteral("Allerta rossa"), 2), 1);
    QVERIFY(notifications.wait());
    QCOMPARE(service.push(comune, QStringLiteral("Allerta"), QStringLiteral("Allerta gialla")), 1);
    QTRY_COMPARE(notifications.size(), 2);
    QCOMPARE(notifications.at(0).at(0).value<PushNotification>().text, QStringLiteral("Allerta rossa"));
    QCOMPARE(notifications.at(1).at(0).value<PushNotification>().text, QStringLiteral("Allerta gialla"));
}

void TestPush::switchTurnsPushOffAndOn()
{
    grantConsent();
    FakeClock clock;
    PushService &service = *PushService::of(*m_server);
    {
        DesktopPushClient client(QUrl(service.url()), consentFile(), m_consent, &clock);
        QSignalSpy tokens(&client, &PushClient::tokenReceived);
        QSignalSpy scheduled(&client, &DesktopPushClient::reconnectScheduled);
        client.registerForPushNotifications();
        QVERIFY(tokens.wait());
        client.setEnabled(false);
        QVERIFY(!client.isEnabled());
        QVERIFY(!client.isConnected());
        QTRY_VERIFY(service.tokens().isEmpty());
        clock.advance(DesktopPushClient::LongestPauseMs);
        QVERIFY(scheduled.isEmpty()); // switched off stays off
    }
    // Off is remembered as the person's answer, and on connects again.
    DesktopPushClient again(QUrl(service.url()), consentFile(), m_consent, &clock);
    QVERIFY(!again.isEnabled());
    QSignalSpy tokens(&again, &PushClient::tokenReceived);
    again.setEnabled(true);
    QVERIFY(tokens.wait());
    QCOMPARE(m_consent.asked, 0);
}

void TestPush::testMessageComesBackOnTheSameConnection()
{
    grantConsent();
    PushService &service = *PushService::of(*m_server);
    DesktopPushClient client(QUrl(service.url()), consentFile(), m_consent);
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    QSignalSpy tests(&client, &PushClient::testMessageReceived);
    QVERIFY(!client.requestTestMessage(QStringLiteral("prima"))); // not connected yet
    client.registerForPushNotifications();
    QVERIFY(tokens.wait());
    QVERIFY(client.requestTestMessage(QStringLiteral("prova-1")));
    QVERIFY(tests.wait());
    QCOMPARE(tests.first().at(0).toString(), QStringLiteral("prova-1"));
    QCOMPARE(service.testsAsked(), 1);
}

QTEST_GUILESS_MAIN(TestPush)
// A registrar living on the connection thread takes the token there, before the client's own
// thread hears of it; asked again, the same token comes both ways too.
void TestPush::tokenArrivesFirstOnTheConnectionThread()
{
    grantConsent();
    DesktopPushClient client(QUrl(PushService::of(*m_server)->url()), consentFile(), m_consent);
    QVERIFY(client.connectionThread());
    QVERIFY(client.connectionThread() != QThread::currentThread());
    std::atomic<QThread *> arrivedOn = nullptr;
    std::atomic<int> arrivals = 0;
    connect(
        &client, &PushClient::tokenArrived, &client,
        [&] {
            arrivedOn = QThread::currentThread();
            ++arrivals;
        },
        Qt::DirectConnection);
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    client.registerForPushNotifications();
    QVERIFY(tokens.wait());
    QCOMPARE(arrivals.load(), 1);
    QCOMPARE(arrivedOn.load(), client.connectionThread());
    client.registerForPushNotifications();
    QCOMPARE(tokens.size(), 2);
    QCOMPARE(arrivals.load(), 2);
}

#include "tst_push.moc"
