#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

struct HttpRequest
{
    QByteArray method;
    QString path;    // decoded path, without the query
    QUrlQuery query; // decoded query items
    QByteArray rawTarget;
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;

    static HttpResponse json(const QByteArray &body, int status = 200);
    static HttpResponse xml(const QByteArray &body, int status = 200);
    static HttpResponse html(const QByteArray &body, int status = 200);
    static HttpResponse png(const QByteArray &body);
    static HttpResponse notFound();
};

// What a route does to its answers while a fault is set on it.
struct Fault
{
    enum Kind { None, Delay, HttpError, Drop, Truncate, InvalidBody };
    Kind kind = None;
    int delayMs = 0;
    int status = 500;
    int times = -1; // how many requests it hits; -1 for all

    static Fault fromName(const QString &name);
};

// A small HTTP/1.1 server for the sandbox, on loopback only, with per-route faults and a
// record of every request received. One request per connection.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit HttpServer(QObject *parent = nullptr);

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const;

    // The longest matching prefix wins; an exact route is a prefix that ends the path.
    void route(const QString &pathPrefix, Handler handler);
    void setFault(const QString &pathPrefix, const Fault &fault);
    void clearFaults();

    QList<HttpRequest> recorded(const QString &pathPrefix = QString()) const;
    void clearRecorded() { m_recorded.clear(); }

private:
    void onConnection();
    void onReadyRead(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const HttpRequest &request);
    void send(QTcpSocket *socket, const HttpResponse &response, Fault::Kind fault);
    Fault takeFault(const QString &path);
    const Handler *findRoute(const QString &path) const;

    QTcpServer *m_server;
    QList<std::pair<QString, Handler>> m_routes;
    QList<std::pair<QString, Fault>> m_faults;
    QList<HttpRequest> m_recorded;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
