// A pushed text shown by the desktop: a private session bus with a small notification server on
// it, the app's notifier on that bus as the app builds it, the push service down for a while
// and back, and a push through the sandbox's control API shown in the banner and by the
// notification server, once.
#include "PushService.h"
#include "Registration.h"
#include "SandboxServer.h"
#include "core/AlertBanner.h"
#include "core/DeviceRegistration.h"
#include "platform/DBusNotifier.h"
#include "platform/DesktopPushClient.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakePushClient.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Follows a push from an HTTP request on the sandbox, through the push client and the app's
// notifier, to a Notify call on D-Bus. initTestCase() starts a separate bus daemon and puts its
// address into the environment, which must happen before the first use of
// QDBusConnection::sessionBus(), because Qt keeps that connection for the whole process. The test
// then holds both ends: the notifier calls over the session bus, and NotificationServer receives
// on a second connection to the same daemon. What arrived is read from the server's shown list.
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

// What a desktop's notification daemon offers, reduced to writing down each notification.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        QString appName;
        QString summary;
        QString body;
    };
    QList<Shown> shown;

public slots:
    // A service that reads markup in the texts, as most desktops' do.
    QStringList GetCapabilities()
    {
        return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("body-images")};
    }
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(appIcon)
        Q_UNUSED(actions)
        Q_UNUSED(hints)
        Q_UNUSED(expireTimeout)
        shown.append({appName, summary, body});
        return uint(shown.size());
    }
};

class TestPushNotification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pushedTextReachesTheDesktopsNotifications();

private:
    QProcess m_daemon;
    QString m_address;
};

void TestPushNotification::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("no dbus-daemon on this machine (Debian package dbus-daemon)");
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000))
        QSKIP(qPrintable(QStringLiteral("the session bus did not start: ") + m_daemon.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine() || m_daemon.state() != QProcess::Running, 5000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        QSKIP(
            qPrintable(QStringLiteral("the session bus gave no address: ") + QString::fromUtf8(m_daemon.readAllStandardError())));
    // The app's notifier takes the session bus of its environment, as on a desktop.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

void TestPushNotification::cleanupTestCase()
{
    // This also runs after a skip, when the daemon may never have started.
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}

void TestPushNotification::pushedTextReachesTheDesktopsNotifications()
{
    DBusNotifier notifier;
    QSignalSpy service(&notifier, &DBusNotifier::serviceChanged);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // No notification service on the bus yet: once the bus has said so, the notifier says it
    // showed nothing.
    QVERIFY(service.wait());
    QCOMPARE(service.last().at(0).toBool(), false);
    QVERIFY(!notifier.notify(QStringLiteral("Allerta"), QStringLiteral("nessuno la mostra")));

    QDBusConnection serverBus = QDBusConnection::connectToBus(m_address, QStringLiteral("notification-server"));
    NotificationServer server;
    QVERIFY(serverBus.registerObject(Path, &server, QDBusConnection::ExportAllSlots));
    QVERIFY2(serverBus.registerService(Service), qPrintable(serverBus.lastError().message()));
    QTRY_COMPARE(service.size(), 2);
    QCOMPARE(service.last().at(0).toBool(), true);

    // The app's banner and the notifier as the composition root joins them, the app not in front.
    SandboxServer sandbox;
    QVERIFY(sandbox.listen());
    QVERIFY(sandbox.listenServices());
    PushService &pushService = *PushService::of(sandbox);
    QTemporaryDir dir;
    const QString consentFile = QDir(dir.path()).filePath(QStringLiteral("push-consent"));
    FakePushConsent consent;
    FakeClock clock;
    DesktopPushClient client(QUrl(pushService.url()), consentFile, consent, &clock);
    AlertBanner banner(&client, &notifier, QDir(dir.path()).filePath(QStringLiteral("notifiche.json")), [] { return false; });
    QSignalSpy tokens(&client, &PushClient::tokenReceived);
    QSignalSpy scheduled(&client, &DesktopPushClient::reconnectScheduled);
    client.registerForPushNotifications();
    consent.answer(true);
    QVERIFY(tokens.wait());

    // The push service is down for 20 seconds of the client's clock, then back.
    pushService.stop();
    QTRY_COMPARE(scheduled.size(), 1);
    for (qint64 down = 0; down < 20000;) {
        const int pause = scheduled.last().at(0).toInt();
        const qsizetype before = scheduled.size();
        clock.advance(pause);
        down += pause;
        QTRY_COMPARE(scheduled.size(), before + 1);
    }
    QVERIFY(pushService.restart());
    clock.advance(scheduled.last().at(0).toInt());
    QTRY_COMPARE(tokens.size(), 2);

    QNetworkAccessManager network;
    DeviceRegistration registration(&network);
    QSignalSpy registered(&registration, &DeviceRegistration::succeeded);
    const QString comune = QStringLiteral("Borgo d'Allodra");
    registration.start(QUrl(sandbox.baseUrl() + QString::fromLatin1(Registration::Path) + QStringLiteral("?wsdl")),
                       DeviceRegistration::callFor(false, tokens.last().at(0).toString(), comune, QDateTime::currentDateTime()));
    QVERIFY(registered.wait());

    const QString title = QStringLiteral("Protezione <b>civile</b>");
    const QString body = QStringLiteral("Allerta arancione: evitate i sottopassi & le zone <basse>"
                                        "<a href=\"http://altrove.example/\">qui</a><img src=\"file:///etc/passwd\">");
    QNetworkRequest request(QUrl(sandbox.baseUrl() + QStringLiteral("/__sandbox/push")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Sent twice by the service, shown once.
    const QJsonObject push{{QStringLiteral("municipality"), comune},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("text"), body},
                           {QStringLiteral("copies"), 2}};
    std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(push).toJson()));
    QSignalSpy answered(reply.get(), &QNetworkReply::finished);
    QVERIFY(answered.wait());
    QCOMPARE(QJsonDocument::fromJson(reply->readAll()).object().value(QLatin1String("delivered")).toInt(), 1);

    QTRY_VERIFY(banner.isShown());
    QCOMPARE(banner.title(), title);
    QCOMPARE(banner.text(), body);
    QTRY_COMPARE(server.shown.size(), 1);
    // A test message sent after the copies comes back after them: by then both were read.
    QSignalSpy tests(&client, &PushClient::testMessageReceived);
    QVERIFY(client.requestTestMessage(QStringLiteral("dopo")));
    QVERIFY(tests.wait());
    QTRY_COMPARE(server.shown.size(), 1);
    QCOMPARE(server.shown.first().appName, QStringLiteral("Allodra"));
    // Shown as written: the service finds no markup of its own in them.
    QCOMPARE(server.shown.first().summary, title.toHtmlEscaped());
    QCOMPARE(server.shown.first().body, body.toHtmlEscaped());

    // The service goes away: the notifier sees it leave and shows nothing more.
    QVERIFY(serverBus.unregisterService(Service));
    QTRY_COMPARE(service.size(), 3);
    QCOMPARE(service.last().at(0).toBool(), false);
    QVERIFY(!notifier.notify(QStringLiteral("Allerta"), QStringLiteral("nessuno la mostra")));
}

QTEST_GUILESS_MAIN(TestPushNotification)
#include "tst_push_notification.moc"
