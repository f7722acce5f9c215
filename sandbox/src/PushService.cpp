/*
 * Hands a token to each WebSocket that connects and later delivers notifications to the devices
 * registered for a municipality. m_tokens ties each open socket to its token; push() asks
 * Registration for the municipality of that token at the time of sending, so a device must have
 * registered its token before a push can reach it by name. The HTTP control route starts pushes,
 * takes the service down and up, and makes test requests go unanswered.
 */
#include "PushService.h"

#include "HttpServer.h"
#include "Registration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

PushService::PushService(HttpServer &server, Registration &registration)
    : QObject(&server)
    , m_registration(registration)
    , m_server(new QWebSocketServer(QStringLiteral("allodra-push"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, &PushService::onConnection);
    server.route(QStringLiteral("/__sandbox/push"), [this](const HttpRequest &r) { return control(r); }, {"GET", "POST"});
}

PushService *PushService::of(HttpServer &server)
{
    // Relies on the constructor making the service a direct child of the server; the empty name
    // matches any child of this type, and the result is null if there is none.
    return server.findChild<PushService *>(QString(), Qt::FindDirectChildrenOnly);
}

bool PushService::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

void PushService::stop()
{
    // Read before close(), because a closed server reports port 0 and restart() needs the old
    // number.
    m_stoppedPort = m_server->serverPort();
    m_server->close();
    // The devices see their connections drop, as when the service goes down.
    const QList<QWebSocket *> sockets = m_tokens.keys();
    // Works from a copy of the keys, with the hash already empty: abort() can run the disconnected
    // handler, which changes m_tokens during the loop.
    m_tokens.clear();
    for (QWebSocket *socket : sockets)
        socket->abort();
}

bool PushService::restart()
{
    // Already listening counts as success; otherwise the result depends on whether the old port
    // can still be had.
    return m_server->isListening() || listen(m_stoppedPort);
}

// A device asks for a test message: it comes back through the same connection, as a push would.
void PushService::onDeviceMessage(QWebSocket *socket, const QString &message)
{
    // Text that is not a JSON object parses to an empty one and is ignored, as is any type but
    // send-test.
    const QJsonObject o = QJsonDocument::fromJson(message.toUtf8()).object();
    if (o.value(QLatin1String("type")).toString() != QLatin1String("send-test"))
        return;
    // Counted before the failure switch is looked at, so testsAsked() includes the requests left
    // unanswered.
    ++m_testsAsked;
    if (m_testsFail)
        return;
    const QJsonObject test{{QStringLiteral("type"), QStringLiteral("test")},
                           {QStringLiteral("id"), o.value(QLatin1String("id"))}};
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(test).toJson(QJsonDocument::Compact)));
}

quint16 PushService::port() const
{
    return m_server->serverPort();
}

QString PushService::url() const
{
    return QStringLiteral("ws://127.0.0.1:%1/push").arg(port());
}

void PushService::onConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        // The counter keeps tokens distinct within one run, and the random part, 16 hex digits
        // padded with zeros, makes them differ between runs.
        const QString token = QStringLiteral("sandbox-%1-%2")
                                  .arg(++m_issued)
                                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        m_tokens.insert(socket, token);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_tokens.remove(socket);
            socket->deleteLater();
        });
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &message) { onDeviceMessage(socket, message); });
        const QJsonObject hello{{QStringLiteral("type"), QStringLiteral("token")}, {QStringLiteral("token"), token}};
        socket->sendTextMessage(QString::fromUtf8(QJsonDocument(hello).toJson(QJsonDocument::Compact)));
        // Emitted last, so a slot already finds the token in tokens().
        emit deviceConnected(token);
    }
}

int PushService::push(const QString &municipality, const QString &title, const QString &text, int copies)
{
    // The id is drawn once per call and shared by all devices and copies, so a receiver can
    // recognise a repeat.
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("notification")},
                              {QStringLiteral("id"), QStringLiteral("n%1").arg(++m_sent)},
                              {QStringLiteral("title"), title},
                              {QStringLiteral("text"), text},
                              {QStringLiteral("municipality"), municipality}};
    const QString json = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    int sent = 0;
    for (auto it = m_tokens.cbegin(); it != m_tokens.cend(); ++it) {
        if (m_registration.municipalityOf(it.value()) == municipality) {
            for (int i = 0; i < copies; ++i)
                it.key()->sendTextMessage(json);
            // Counts devices, not messages: two matching devices with copies = 3 get six messages,
            // and the result is 2.
            ++sent;
        }
    }
    return sent;
}

// POST {"municipality", "text", "title"} pushes, {"state": "down"|"up"} stops or starts the
// service, {"tests": "lost"|"answered"} keeps or answers test requests; GET lists the
// connected devices' tokens.
HttpResponse PushService::control(const HttpRequest &request)
{
    if (request.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        // Either key makes this a switch request, and no push is sent even if a text is present.
        if (o.contains(QLatin1String("state")) || o.contains(QLatin1String("tests"))) {
            const QString state = o.value(QLatin1String("state")).toString();
            if (state == QLatin1String("down"))
                stop();
            else if (state == QLatin1String("up") && !restart())
                return HttpResponse::json(R"({"error":"the push port is taken"})");
            // Any value but "lost" turns answering back on; the key is not reached when restart()
            // has failed above.
            if (o.contains(QLatin1String("tests")))
                m_testsFail = o.value(QLatin1String("tests")).toString() == QLatin1String("lost");
            return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("listening"), m_server->isListening()}})
                                          .toJson(QJsonDocument::Compact));
        }
        // A count below 1 is raised to 1, so "copies": 0 still sends once.
        const int sent = push(o.value(QLatin1String("municipality")).toString(),
                              o.value(QLatin1String("title")).toString(QStringLiteral("Protezione civile")),
                              o.value(QLatin1String("text")).toString(), std::max(1, o.value(QLatin1String("copies")).toInt(1)));
        return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("delivered"), sent}}).toJson(QJsonDocument::Compact));
    }
    return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("url"), url()},
                                                        {QStringLiteral("tokens"), QJsonArray::fromStringList(tokens())}})
                                  .toJson(QJsonDocument::Compact));
}
