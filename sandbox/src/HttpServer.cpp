#include "HttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool parseHead(const QByteArray &head, HttpRequest *request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2)
        return false;
    request->method = first[0];
    request->rawTarget = first[1];
    const QUrl url(QString::fromUtf8(first[1]));
    request->path = url.path(QUrl::FullyDecoded);
    request->query = QUrlQuery(url.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request->headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

} // namespace

HttpResponse HttpResponse::json(const QByteArray &body, int status)
{
    return {status, "application/json; charset=utf-8", body};
}

HttpResponse HttpResponse::xml(const QByteArray &body, int status)
{
    return {status, "text/xml; charset=utf-8", body};
}

HttpResponse HttpResponse::html(const QByteArray &body, int status)
{
    return {status, "text/html; charset=utf-8", body};
}

HttpResponse HttpResponse::png(const QByteArray &body)
{
    return {200, "image/png", body};
}

HttpResponse HttpResponse::notFound()
{
    return {404, "text/plain; charset=utf-8", "not found"};
}

Fault Fault::fromName(const QString &name)
{
    Fault f;
    if (name == QLatin1String("delay"))
        f.kind = Delay;
    else if (name == QLatin1String("error"))
        f.kind = HttpError;
    else if (name == QLatin1String("drop"))
        f.kind = Drop;
    else if (name == QLatin1String("truncate"))
        f.kind = Truncate;
    else if (name == QLatin1String("invalid"))
        f.kind = InvalidBody;
    return f;
}

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onConnection);
}

bool HttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QString HttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HttpServer::route(const QString &pathPrefix, Handler handler)
{
    m_routes.append({pathPrefix, std::move(handler)});
}

void HttpServer::setFault(const QString &pathPrefix, const Fault &fault)
{
    m_faults.removeIf([&](const auto &f) { return f.first == pathPrefix; });
    if (fault.kind != Fault::None)
        m_faults.append({pathPrefix, fault});
}

void HttpServer::clearFaults()
{
    m_faults.clear();
}

QList<HttpRequest> HttpServer::recorded(const QString &pathPrefix) const
{
    QList<HttpRequest> out;
    for (const HttpRequest &r : m_recorded) {
        if (r.path.startsWith(pathPrefix))
            out.append(r);
    }
    return out;
}

void HttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    HttpRequest request;
    if (!parseHead(buffer.left(end), &request)) {
        send(socket, {400, "text/plain", "bad request"}, Fault::None);
        return;
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    m_buffers.remove(socket);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    handle(socket, request);
}

Fault HttpServer::takeFault(const QString &path)
{
    for (auto &[prefix, fault] : m_faults) {
        if (!path.startsWith(prefix) || fault.times == 0)
            continue;
        if (fault.times > 0)
            --fault.times;
        return fault;
    }
    return {};
}

const HttpServer::Handler *HttpServer::findRoute(const QString &path) const
{
    const Handler *best = nullptr;
    qsizetype bestLength = -1;
    for (const auto &[prefix, handler] : m_routes) {
        if (path.startsWith(prefix) && prefix.size() > bestLength) {
            best = &handler;
            bestLength = prefix.size();
        }
    }
    return best;
}

void HttpServer::handle(QTcpSocket *socket, const HttpRequest &request)
{
    if (!request.path.startsWith(QLatin1String("/__sandbox")))
        m_recorded.append(request);
    const Fault fault = takeFault(request.path);
    if (fault.kind == Fault::Drop) {
        socket->abort();
        return;
    }
    const Handler *handler = findRoute(request.path);
    HttpResponse response = handler ? (*handler)(request) : HttpResponse::notFound();
    if (fault.kind == Fault::HttpError)
        response = {fault.status, "text/plain", "sandbox fault"};
    if (fault.kind == Fault::Delay) {
        QTimer::singleShot(fault.delayMs, socket, [this, socket, response] { send(socket, response, Fault::None); });
        return;
    }
    send(socket, response, fault.kind);
}

void HttpServer::send(QTcpSocket *socket, const HttpResponse &response, Fault::Kind fault)
{
    QByteArray body = response.body;
    if (fault == Fault::InvalidBody)
        body = "<<sandbox: not what was asked>> {\"broken\": ";
    const qsizetype announced = body.size();
    if (fault == Fault::Truncate)
        body.truncate(body.size() / 2);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    head += "Access-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->flush();
    socket->disconnectFromHost();
}
