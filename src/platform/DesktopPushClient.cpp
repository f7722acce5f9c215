/*
 * Keeps a consented WebSocket connection to a push service alive and turns its messages into
 * signals. Consent gates everything: registerForPushNotifications asks for it if needed, and
 * connectToService refuses to run unless it is granted. Each attempt makes a fresh socket on the
 * push thread, whose messages come back queued to this object's thread; the token message, not the
 * opened socket, makes the client connected. Every loss goes through onLost, which closes the
 * socket and starts the pause before the next attempt. The state fields are touched on the
 * client's thread alone, so calls to the socket are posted to its thread.
 */
#include "platform/DesktopPushClient.h"

#include "net/StartupTrace.h"
#include "platform/PushConsent.h"
#include "platform/PushSocket.h"
#include "platform/QtClock.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSslConfiguration>

#include <algorithm>

namespace {

// Raised by the constructor and lowered at the end of the destructor, so a client may follow
// another once that one is fully gone.
int instances = 0;

const QByteArray Granted = "granted\n";
const QByteArray Refused = "refused\n";

// Enough to recognise a message the service sends again after a reconnect.
constexpr int RememberedIds = 200;

// A missing field, or one that is not a string, reads as an empty string.
QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

} // namespace

DesktopPushClient::DesktopPushClient(const QUrl &serviceUrl, const QString &consentFile, PushConsent &consent, Clock *clock,
                                     QObject *parent)
    : PushClient(parent)
    , m_serviceUrl(serviceUrl)
    , m_consentFile(consentFile)
    , m_consent(consent)
{
    Q_ASSERT_X(instances == 0, "DesktopPushClient", "one push client per process");
    ++instances;
    if (!clock) {
        m_ownClock = std::make_unique<QtClock>();
        clock = m_ownClock.get();
    }
    m_reconnectTimer = clock->createTimer(this);
    connect(m_reconnectTimer, &ClockTimer::timeout, this, &DesktopPushClient::connectToService);
    // This only loads the answer: even a stored grant opens no connection until
    // registerForPushNotifications is called.
    m_state = storedConsent();
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(ConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &DesktopPushClient::onLost);
    m_socketThread.setObjectName(QStringLiteral("push"));
    // A process's first socket loads the TLS backend, some milliseconds: done at once on the
    // push thread, so that the first connection does not wait for it.
    connect(
        &m_socketThread, &QThread::started, &m_socketThread, [] { QSslConfiguration::defaultConfiguration(); },
        Qt::DirectConnection);
    // Started after the connection above is in place, so its signal is not missed. That connection
    // is direct because the QThread object lives on this thread, and a queued handler would run
    // here instead.
    m_socketThread.start();
}

DesktopPushClient::~DesktopPushClient()
{
    if (PushSocket *socket = std::exchange(m_socket, nullptr)) {
        socket->markClosed();
        socket->disconnect(this);
        // Waits for the socket's thread to finish with it, since quit() below ends the event loop
        // that serves the call. Destroying the client on the push thread itself would therefore
        // deadlock.
        QMetaObject::invokeMethod(socket, &PushSocket::abortAndDelete, Qt::BlockingQueuedConnection);
    }
    m_socketThread.quit(); // deletes what is left to delete on it
    m_socketThread.wait();
    --instances;
}

int DesktopPushClient::pauseBefore(int attempt, quint32 random)
{
    // Attempt 0 gives full = 1000 and a pause of 500 to 1000 ms; attempt 3 gives 4000 to 8000.
    // Attempt 9 would be 512000, so the cap of 300000 applies and the pause is 150000 to 300000.
    // Limiting the shift to 20 keeps the product in range however long the service stays away.
    const qint64 full = std::min<qint64>(qint64(FirstPauseMs) << std::min(attempt, 20), LongestPauseMs);
    const qint64 half = full / 2;
    return int(half + random % (full - half + 1));
}

DesktopPushClient::Consent DesktopPushClient::storedConsent() const
{
    QFile file(m_consentFile);
    if (!file.open(QIODevice::ReadOnly))
        return Consent::Unknown;
    const QByteArray answer = file.readAll();
    // The whole content must match, newline included; an empty or altered file counts as no
    // answer, and the user is asked again.
    return answer == Granted ? Consent::Granted : answer == Refused ? Consent::Refused : Consent::Unknown;
}

void DesktopPushClient::storeConsent(bool granted)
{
    // QSaveFile replaces the old file only on commit, so an interrupted write leaves the earlier
    // answer whole. If saving fails, the new answer still holds for this run through m_state.
    QSaveFile file(m_consentFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(granted ? Granted : Refused);
        file.commit();
    }
}

void DesktopPushClient::registerForPushNotifications()
{
    switch (m_state) {
    case Consent::Unknown:
        m_state = Consent::Asking;
        // The answer may come after the client has been destroyed; the QPointer then drops it.
        m_consent.askPushConsent([self = QPointer<DesktopPushClient>(this)](bool granted) {
            if (self)
                self->onConsent(granted);
        });
        break;
    case Consent::Asking:
        break; // the prompt's answer serves this request too
    case Consent::Granted:
        // No new token message will come for this request, so the one in hand is delivered again
        // through both signals.
        if (m_connected) {
            emit tokenArrived(m_token);
            emit tokenReceived(m_token);
            return;
        }
        m_reportFailure = true;
        // A request waits for no pause: it tries now.
        if (!m_socket)
            connectToService();
        break;
    case Consent::Refused:
        emit refused(refusedMessage());
        break;
    }
}

void DesktopPushClient::reconnectNow()
{
    // Acts only during a pause, never on an attempt under way. m_attempt is kept, so if this try
    // fails too the next pause still grows.
    if (m_reconnectTimer->isActive())
        connectToService();
}

void DesktopPushClient::setEnabled(bool enabled)
{
    // Unknown already counts as enabled, so without the second test switching on from there would
    // return early and neither store the consent nor connect.
    if (enabled == isEnabled() && m_state != Consent::Unknown)
        return;
    applyConsent(enabled);
}

void DesktopPushClient::onConsent(bool granted)
{
    applyConsent(granted);
    // The prompt's no answers the registration request; the switch's off answers nothing.
    if (!granted)
        emit refused(refusedMessage());
}

void DesktopPushClient::applyConsent(bool granted)
{
    // Taken before m_state changes, to tell whether the visible setting changes: Unknown or Asking
    // to Granted emits nothing, while a change to Refused does.
    const bool was = isEnabled();
    m_state = granted ? Consent::Granted : Consent::Refused;
    storeConsent(granted);
    if (was != isEnabled())
        emit enabledChanged();
    if (granted) {
        m_reportFailure = true;
        m_attempt = 0;
        connectToService();
    } else {
        m_reconnectTimer->stop();
        closeSocket();
    }
}

void DesktopPushClient::connectToService()
{
    m_reconnectTimer->stop();
    if (m_socket || m_state != Consent::Granted)
        return; // connecting: its token serves this request
    const QString scheme = m_serviceUrl.scheme();
    // No retry is scheduled here, since the same address would fail each time.
    if (scheme != QLatin1String("ws") && scheme != QLatin1String("wss")) {
        emit refused(unreachableMessage());
        return;
    }
    m_token.clear();
    auto *socket = new PushSocket;
    socket->moveToThread(&m_socketThread);
    m_socket = socket;
    const int generation = ++m_generation;
    // Events already queued from an old socket can still arrive after it is disconnected. Each
    // attempt captures its own generation, so those events fail this test and cannot touch the
    // newer connection.
    const auto current = [this, generation] { return m_socket && generation == m_generation; };
    connect(socket, &PushSocket::textMessageReceived, this, [this, current](const QString &message) {
        if (current())
            onMessage(message);
    });
    // Straight from the socket's thread, for whoever registers tokens there.
    connect(socket, &PushSocket::tokenArrived, this, &PushClient::tokenArrived, Qt::DirectConnection);
    connect(socket, &PushSocket::disconnected, this, [this, current] {
        if (current())
            onLost();
    });
    // After the token has arrived an error alone closes nothing; the disconnected signal handles
    // the loss.
    connect(socket, &PushSocket::failed, this, [this, current] {
        if (current() && !m_connected)
            onLost();
    });
    // Runs until the token arrives, so a service that accepts the connection but stays silent is
    // also given up.
    m_connectTimer.start();
    StartupTrace::mark("push connecting");
    QMetaObject::invokeMethod(socket, [socket, url = m_serviceUrl] { socket->open(url); });
}

void DesktopPushClient::closeSocket()
{
    m_connectTimer.stop();
    m_token.clear();
    // Makes signals still queued from this socket stale, even before another attempt begins.
    ++m_generation;
    if (PushSocket *socket = std::exchange(m_socket, nullptr)) {
        socket->markClosed();
        socket->disconnect(this);
        QMetaObject::invokeMethod(socket, &PushSocket::abortAndDelete);
    }
    setConnected(false);
}

PushMessage DesktopPushClient::readMessage(const QString &message)
{
    // Text that is not a JSON object yields an empty one, so the type matches nothing and the kind
    // stays Other.
    const QJsonObject o = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString type = text(o, "type");
    PushMessage m;
    m.id = text(o, "id");
    if (type == QLatin1String("token")) {
        m.kind = PushMessage::Kind::Token;
        m.token = text(o, "token");
    } else if (type == QLatin1String("notification")) {
        m.kind = PushMessage::Kind::Notification;
        m.notification.title = text(o, "title");
        m.notification.text = text(o, "text");
        // Every top-level string goes in, type, id, title and text included; numbers, booleans and
        // nested values are left out.
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            if (it.value().isString())
                m.notification.parameters.insert(it.key(), it.value().toString());
        }
    } else if (type == QLatin1String("test")) {
        m.kind = PushMessage::Kind::Test;
    }
    return m;
}

void DesktopPushClient::onMessage(const QString &text)
{
    const PushMessage message = readMessage(text);
    switch (message.kind) {
    case PushMessage::Kind::Token:
        m_connectTimer.stop();
        m_token = message.token;
        if (m_token.isEmpty())
            return;
        m_attempt = 0;
        m_reportFailure = false;
        setConnected(true);
        // Also after a reconnect: the service may know the device under a new token now.
        emit tokenReceived(m_token);
        break;
    case PushMessage::Kind::Notification:
        onNotification(message);
        break;
    case PushMessage::Kind::Test:
        // The prefix keeps a test apart from a notification with the same id, as both share
        // m_recentIds.
        if (!isDuplicate(QStringLiteral("test:") + message.id))
            emit testMessageReceived(message.id);
        break;
    case PushMessage::Kind::Other:
        break;
    }
}

void DesktopPushClient::onNotification(const PushMessage &message)
{
    // A service may deliver a message again after a reconnect; its id tells it apart.
    if (!message.id.isEmpty() && isDuplicate(message.id))
        return;
    emit notificationReceived(message.notification);
}

bool DesktopPushClient::isDuplicate(const QString &id)
{
    if (m_recentIds.contains(id))
        return true;
    m_recentIds.append(id);
    // The 201st id pushes out the oldest, which would then count as new again. A repeat does not
    // renew an id's place.
    if (m_recentIds.size() > RememberedIds)
        m_recentIds.removeFirst();
    return false;
}

bool DesktopPushClient::requestTestMessage(const QString &id)
{
    if (!m_connected || !m_socket)
        return false;
    const QJsonObject ask{{QStringLiteral("type"), QStringLiteral("send-test")}, {QStringLiteral("id"), id}};
    const QString text = QString::fromUtf8(QJsonDocument(ask).toJson(QJsonDocument::Compact));
    // Posted to the socket's thread, so true means the request was queued, not that the service
    // received it.
    QMetaObject::invokeMethod(m_socket, [socket = m_socket, text] { socket->send(text); });
    return true;
}

// The connection dropped, failed or timed out: the first failure after a request is told, and
// the next attempt waits a growing pause.
void DesktopPushClient::onLost()
{
    // Read before closeSocket(), which clears m_connected: a drop after a working connection is
    // retried without a refusal.
    const bool wasConnected = m_connected;
    closeSocket();
    if (m_state != Consent::Granted)
        return;
    if (!wasConnected && std::exchange(m_reportFailure, false))
        emit refused(unreachableMessage());
    // The counter rises with each loss and returns to 0 when a token arrives or consent is
    // granted, so pauses grow only across consecutive failures.
    const int pause = pauseBefore(m_attempt++, QRandomGenerator::global()->generate());
    m_reconnectTimer->start(pause);
    emit reconnectScheduled(pause);
}

void DesktopPushClient::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    emit connectedChanged();
}
