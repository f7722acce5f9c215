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
// sends {"type":"notification",...} to every connected device whose latest registration names
// that municipality.
class PushService : public QObject
{
    Q_OBJECT
public:
    PushService(HttpServer &server, Registration &registration);
    static PushService *of(HttpServer &server);

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString url() const; // ws://127.0.0.1:PORT/push

    // Returns how many devices got the text.
    int push(const QString &municipality, const QString &title, const QString &text);
    QStringList tokens() const { return m_tokens.values(); }

signals:
    void deviceConnected(const QString &token);

private:
    void onConnection();
    HttpResponse control(const HttpRequest &request);

    Registration &m_registration;
    QWebSocketServer *m_server;
    QHash<QWebSocket *, QString> m_tokens;
    int m_issued = 0;
};
