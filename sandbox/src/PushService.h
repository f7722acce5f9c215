#pragma once

#include <QHash>
#include <QObject>

class HttpServer;
struct HttpRequest;
struct HttpResponse;
class QWebSocket;
class QWebSocketServer;
class Registration;

// The push service, a WebSocket on its own loopback port: each device that connects gets a
// token ({"type":"token","token":...}); POST /__sandbox/push {"municipality": NAME, "text": TEXT}
// sends {"type":"notification","id",...} to every connected device whose latest registration
// names that municipality; a device's {"type":"send-test","id"} is answered with
// {"type":"test","id"} on the same connection.
class PushService : public QObject
{
    Q_OBJECT
public:
    PushService(HttpServer &server, Registration &registration);
    static PushService *of(HttpServer &server);

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString url() const; // ws://127.0.0.1:PORT/push

    // Stops listening and drops every connection; restart() listens on the same port again.
    void stop();
    bool restart();
    // Test requests are left unanswered while true.
    void setTestsFail(bool fail) { m_testsFail = fail; }
    int testsAsked() const { return m_testsAsked; }

    // Returns how many devices got the text; `copies` sends the same message (same id) again,
    // as a service may after a reconnect.
    int push(const QString &municipality, const QString &title, const QString &text, int copies = 1);
    QStringList tokens() const { return m_tokens.values(); }

signals:
    void deviceConnected(const QString &token);

private:
    void onConnection();
    HttpResponse control(const HttpRequest &request);
    void onDeviceMessage(QWebSocket *socket, const QString &message);

    Registration &m_registration;
    QWebSocketServer *m_server;
    QHash<QWebSocket *, QString> m_tokens;
    int m_issued = 0;
    int m_sent = 0;
    int m_testsAsked = 0;
    bool m_testsFail = false;
    quint16 m_stoppedPort = 0;
};
