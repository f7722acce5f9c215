#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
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
    QByteArray body;                       // de-chunked when it came chunked
    QByteArray version = "HTTP/1.1";
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QByteArray location{}; // sent as the Location header of a redirect

    static HttpResponse json(const QByteArray &body, int status = 200);
    static HttpResponse xml(const QByteArray &body, int status = 200);
    static HttpResponse html(const QByteArray &body, int status = 200);
    static HttpResponse png(const QByteArray &body);
    static HttpResponse notFound();
    static HttpResponse redirect(const QByteArray &location, int status = 302);
};

// What a route does to its answers while a fault is set on it.
struct Fault
{
    enum Kind { None, Delay, HttpError, Drop, Truncate, InvalidBody };
    Kind kind = None;
    int delayMs = 0; // below 0: held until the faults are cleared
    int status = 500;
    int times = -1; // how many requests it hits; -1 for all

    static Fault fromName(const QString &name);
};

// A small HTTP/1.1 server for the sandbox, on loopback only, with per-route faults and a
// record of every request received. Connections persist until the client asks to close;
// requests on one connection are answered in order.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    // The path of the service a forwarding route (a proxy page) reaches for a request.
    using TargetPath = std::function<QString(const HttpRequest &)>;

    explicit HttpServer(QObject *parent = nullptr);

    bool listen(quint16 port = 0);
    QString errorString() const; // why listen() failed
    quint16 port() const;
    QString baseUrl() const;

    // The longest matching prefix wins; an exact route is a prefix that ends the path.
    // Other methods get 405; GET also allows HEAD.
    void route(const QString &pathPrefix, Handler handler, const QList<QByteArray> &methods = {"GET"});
    // Faults set on a target's path also hit the requests that reach it through this route.
    void forwarding(const QString &pathPrefix, TargetPath target);
    void setFault(const QString &pathPrefix, const Fault &fault);
    void clearFaults();

    QList<HttpRequest> recorded(const QString &pathPrefix = QString()) const;
    void clearRecorded() { m_recorded.clear(); }

private:
    struct Route
    {
        QString prefix;
        Handler handler;
        QList<QByteArray> methods;
    };
    struct Connection
    {
        QByteArray buffer;
        bool busy = false; // an answer is pending (a delay fault); later requests wait
        bool continued = false;
    };
    struct Answer
    {
        HttpResponse response;
        QByteArray extraHeaders;
        bool headOnly = false;
        bool close = false;
    };

    void onConnection();
    void serve(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const HttpRequest &request);
    Answer answer(const HttpRequest &request) const;
    void send(QTcpSocket *socket, const Answer &answer, Fault::Kind fault);
    void sendLate(QTcpSocket *socket, const Answer &answer);
    Fault takeFault(const HttpRequest &request);
    const Route *findRoute(const QString &path) const;

    QTcpServer *m_server;
    QList<Route> m_routes;
    QList<std::pair<QString, TargetPath>> m_forwarding;
    QList<std::pair<QString, Fault>> m_faults;
    QList<HttpRequest> m_recorded;
    QHash<QTcpSocket *, Connection> m_connections;
    // Answers of delay faults without an end, sent when the faults are cleared.
    QList<std::pair<QPointer<QTcpSocket>, Answer>> m_held;
};
