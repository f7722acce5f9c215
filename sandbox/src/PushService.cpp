/*
 * Hands a token to each device that connects over a loopback WebSocket and sends notifications to
 * the devices of one municipality. This class knows only sockets and tokens; which municipality a
 * token belongs to is asked of Registration at each push. A device is therefore reached only after
 * it has registered the token it got here. The HTTP route answered by control() triggers pushes
 * and lists the tokens.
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

// The registration is held by reference and must outlive this object. The server becomes the
// parent, which of() relies on.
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
    return server.findChild<PushService *>(QString(), Qt::FindDirectChildrenOnly);
}

bool PushService::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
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
    // Several connections may be waiting when the signal arrives, so the queue is drained.
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        // The counter keeps tokens distinct within a run, and the random part, padded to 16 hex
        // digits, makes them differ between runs.
        const QString token = QStringLiteral("sandbox-%1-%2")
                                  .arg(++m_issued)
                                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        // Stored before the greeting and the signal, so a slot on deviceConnected already finds
        // the token in tokens().
        m_tokens.insert(socket, token);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_tokens.remove(socket);
            socket->deleteLater();
        });
        const QJsonObject hello{{QStringLiteral("type"), QStringLiteral("token")}, {QStringLiteral("token"), token}};
        socket->sendTextMessage(QString::fromUtf8(QJsonDocument(hello).toJson(QJsonDocument::Compact)));
        emit deviceConnected(token);
    }
}

int PushService::push(const QString &municipality, const QString &title, const QString &text)
{
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("notification")},
                              {QStringLiteral("title"), title},
                              {QStringLiteral("text"), text},
                              {QStringLiteral("municipality"), municipality}};
    const QString json = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    int sent = 0;
    for (auto it = m_tokens.cbegin(); it != m_tokens.cend(); ++it) {
        // The registration is looked up afresh, so a device that has moved to another municipality
        // gets only the new one's messages.
        if (m_registration.municipalityOf(it.value()) == municipality) {
            it.key()->sendTextMessage(json);
            ++sent;
        }
    }
    // Counts messages handed to a socket; the devices send no confirmation that is waited for.
    return sent;
}

// POST {"municipality", "text", "title"} pushes; GET lists the connected devices' tokens.
HttpResponse PushService::control(const HttpRequest &request)
{
    if (request.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        // The title falls back to the default when it is absent or not a string; an empty string
        // is kept.
        const int sent = push(o.value(QLatin1String("municipality")).toString(),
                              o.value(QLatin1String("title")).toString(QStringLiteral("Protezione civile")),
                              o.value(QLatin1String("text")).toString());
        return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("delivered"), sent}}).toJson(QJsonDocument::Compact));
    }
    return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("url"), url()},
                                                        {QStringLiteral("tokens"), QJsonArray::fromStringList(tokens())}})
                                  .toJson(QJsonDocument::Compact));
}
