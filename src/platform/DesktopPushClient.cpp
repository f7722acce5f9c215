/*
 * Runs push registration as a small state machine. A request goes through the stored or freshly
 * asked consent, then connectToService() opens a WebSocket, and onMessage() turns the service's
 * JSON into tokenReceived() or notificationReceived(). A refusal, a failed connection or a
 * time-out ends in refused(). m_state guards the consent step, while m_socket and m_token together
 * tell whether a connection is absent, in progress or registered. The handlers run on the event
 * loop and compare sockets, so that late signals of a dropped one do no harm.
 */
#include "platform/DesktopPushClient.h"

#include "platform/PushConsent.h"
#include "platform/SystemNotifier.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QWebSocket>

namespace {

int instances = 0;

const QByteArray Granted = "granted\n";
const QByteArray Refused = "refused\n";

} // namespace

DesktopPushClient::DesktopPushClient(const QUrl &serviceUrl, const QString &consentFile, PushConsent &consent,
                                     SystemNotifier *notifier, QObject *parent)
    : PushClient(parent)
    , m_serviceUrl(serviceUrl)
    , m_consentFile(consentFile)
    , m_consent(consent)
    , m_notifier(notifier)
{
    // The count is raised here and lowered in the destructor, so a new client may be made once the
    // former is gone. The check itself runs only in builds with assertions enabled.
    Q_ASSERT_X(instances == 0, "DesktopPushClient", "one push client per process");
    ++instances;
    m_state = storedConsent();
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(ConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &DesktopPushClient::onUnreachable);
}

DesktopPushClient::~DesktopPushClient()
{
    --instances;
}

DesktopPushClient::Consent DesktopPushClient::storedConsent() const
{
    QFile file(m_consentFile);
    if (!file.open(QIODevice::ReadOnly))
        return Consent::Unknown;
    const QByteArray answer = file.readAll();
    // The whole content must match, final newline included. A missing, unreadable or altered file
    // counts as Unknown, so the next registration asks the user again.
    return answer == Granted ? Consent::Granted : answer == Refused ? Consent::Refused : Consent::Unknown;
}

void DesktopPushClient::storeConsent(bool granted)
{
    // QSaveFile writes to a temporary file and replaces the real one on commit(), so an
    // interrupted write cannot leave half an answer. If the file can't be opened, the answer lives
    // on in m_state for this run.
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
        // Set before the prompt is opened: if the answer comes back within the call, onConsent()
        // has the last word on m_state.
        m_state = Consent::Asking;
        // The prompt may outlive this object; the QPointer turns a late answer into a no-op
        // instead of a call on a deleted client.
        m_consent.askPushConsent([self = QPointer<DesktopPushClient>(this)](bool granted) {
            if (self)
                self->onConsent(granted);
        });
        break;
    case Consent::Asking:
        break; // the prompt's answer serves this request too
    case Consent::Granted:
        connectToService();
        break;
    // A refusal read from the file lands here as well, so the user is not prompted again after a
    // restart.
    case Consent::Refused:
        emit refused(refusedMessage());
        break;
    }
}

void DesktopPushClient::onConsent(bool granted)
{
    m_state = granted ? Consent::Granted : Consent::Refused;
    storeConsent(granted);
    if (granted)
        connectToService();
    else
        emit refused(refusedMessage());
}

void DesktopPushClient::connectToService()
{
    // Already registered: the known token is repeated and the connection stays as it is.
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState && !m_token.isEmpty()) {
        emit tokenReceived(m_token);
        return;
    }
    if (m_socket)
        return; // connecting: its token serves this request
    const QString scheme = m_serviceUrl.scheme();
    if (scheme != QLatin1String("ws") && scheme != QLatin1String("wss")) {
        emit refused(unreachableMessage());
        return;
    }
    m_token.clear();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // The handlers below keep their own pointer, because by the time they run m_socket may be null
    // or belong to a newer attempt.
    QWebSocket *socket = m_socket;
    connect(socket, &QWebSocket::textMessageReceived, this, &DesktopPushClient::onMessage);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        socket->deleteLater();
        if (m_socket != socket)
            return;
        // Cleared before onUnreachable(), which would otherwise abort the socket that has just
        // closed.
        m_socket = nullptr;
        // A service that goes away before handing out a token has not registered the device.
        if (m_token.isEmpty())
            onUnreachable();
        // Losing a registered connection emits no refused(); the next registration finds no socket
        // and connects anew.
        m_token.clear();
    });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket] {
        // Error and disconnection can both follow one failure. Whichever comes first clears
        // m_socket, so the other finds a mismatch and refused() goes out once.
        if (m_socket == socket && m_token.isEmpty())
            onUnreachable();
    });
    m_connectTimer.start();
    socket->open(m_serviceUrl);
}

void DesktopPushClient::onMessage(const QString &message)
{
    // Text that is not a JSON object yields an empty object, whose type matches neither branch, so
    // the message is ignored.
    const QJsonObject o = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString type = o.value(QLatin1String("type")).toString();
    if (type == QLatin1String("token")) {
        m_connectTimer.stop();
        m_token = o.value(QLatin1String("token")).toString();
        if (!m_token.isEmpty())
            emit tokenReceived(m_token);
    } else if (type == QLatin1String("notification")) {
        PushNotification n;
        n.title = o.value(QLatin1String("title")).toString();
        n.text = o.value(QLatin1String("text")).toString();
        // Copies all string members, "type", "title" and "text" included, and leaves out other
        // kinds: {"type": "notification", "title": "A", "id": 7} gives the parameters "type" and
        // "title", without "id".
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            if (it.value().isString())
                n.parameters.insert(it.key(), it.value().toString());
        }
        // The notifier may be null; listeners still get the signal, whether or not the system
        // showed anything.
        if (m_notifier)
            m_notifier->notify(n.title, n.text);
        emit notificationReceived(n);
    }
}

void DesktopPushClient::onUnreachable()
{
    m_connectTimer.stop();
    if (m_socket) {
        QWebSocket *socket = m_socket;
        // Cleared before abort(), which can emit disconnected() on the spot: that handler then
        // sees a foreign socket and does not report the failure a second time.
        m_socket = nullptr;
        socket->abort();
        socket->deleteLater();
    }
    m_token.clear();
    emit refused(unreachableMessage());
}
