/*
 * Answers HTTP/1.x requests on a local port through handlers registered by path prefix, and can
 * delay, drop or spoil answers on request. Arriving bytes go into a buffer kept per connection;
 * serve() cuts whole requests off it, handle() records each one, looks for a fault and gets the
 * answer, and send() writes it. A connection has one request in progress at a time: while a
 * delayed answer is pending, its `busy` flag makes later requests wait in the buffer. A
 * connection's entry lives until its socket disconnects, so code that runs later must look it up
 * again.
 */
#include "HttpServer.h"

#include <utility>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// How many bytes may gather without the blank line that ends a head before takeRequest() calls the
// request bad.
constexpr qsizetype MaxHeadSize = 64 * 1024;

// A status not listed, such as one chosen for a fault, still gets a phrase, so the status line
// keeps its three parts.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Splits at line feeds and trims the carriage returns away. "GET /a%20b?x=1 HTTP/1.1" gives the
// path "/a b", while rawTarget keeps the text as sent. Anything but three parts with an HTTP/1
// version is refused.
bool parseHead(const QByteArray &head, HttpRequest *request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/1."))
        return false;
    request->method = first[0];
    request->rawTarget = first[1];
    request->version = first[2];
    const QUrl url(QString::fromUtf8(first[1]));
    request->path = url.path(QUrl::FullyDecoded);
    // The query stays encoded until QUrlQuery has split it; decoded earlier, a %26 inside a value
    // would look like a separator.
    request->query = QUrlQuery(url.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Names are stored in lower case, so every look-up has to use lower case too. Lines
        // without a name before the colon are skipped.
        if (colon > 0)
            request->headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

QList<QByteArray> tokens(const QByteArray &header)
{
    QList<QByteArray> out;
    for (const QByteArray &t : header.split(','))
        out.append(t.trimmed().toLower());
    return out;
}

// "close" wins over everything else. Without it HTTP/1.1 stays open, while HTTP/1.0 has to ask
// with "keep-alive".
bool keepsAlive(const HttpRequest &request)
{
    const QList<QByteArray> connection = tokens(request.headers.value("connection"));
    if (connection.contains("close"))
        return false;
    return request.version != "HTTP/1.0" || connection.contains("keep-alive");
}

// Incomplete means wait for more bytes, with the buffer left as it is; Bad means the message can't
// be read and the connection is given up.
enum class Framing { Incomplete, Complete, Bad };

// A chunked body from `from` on: the decoded body and where the message ends.
Framing readChunked(const QByteArray &buffer, qsizetype from, QByteArray *body, qsizetype *end)
{
    // Decoding starts over each time more bytes arrive, so `body` and `end` count only on
    // Complete. For "5\r\nhello\r\n0\r\n\r\n" read from 0, the data lies at 3 to 7, the zero chunk
    // at 10, and `end` becomes 15.
    qsizetype pos = from;
    for (;;) {
        const qsizetype eol = buffer.indexOf("\r\n", pos);
        if (eol < 0)
            return Framing::Incomplete;
        QByteArray sizeText = buffer.mid(pos, eol - pos);
        // Drops a chunk extension: "1A;x=y" leaves "1A", which is 26 in hexadecimal.
        sizeText.truncate(sizeText.indexOf(';') < 0 ? sizeText.size() : sizeText.indexOf(';'));
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return Framing::Bad;
        pos = eol + 2;
        if (size == 0)
            break;
        // The two extra bytes are the line end after the data, which must have arrived as well
        // before it can be checked.
        if (buffer.size() < pos + size + 2)
            return Framing::Incomplete;
        if (buffer.mid(pos + size, 2) != "\r\n")
            return Framing::Bad;
        body->append(buffer.mid(pos, size));
        pos += size + 2;
    }
    // Trailer lines, up to the empty one.
    for (;;) {
        const qsizetype eol = buffer.indexOf("\r\n", pos);
        if (eol < 0)
            return Framing::Incomplete;
        if (eol == pos) {
            *end = eol + 2;
            return Framing::Complete;
        }
        pos = eol + 2;
    }
}

// Takes the first whole request off the buffer.
Framing takeRequest(QByteArray *buffer, HttpRequest *request)
{
    const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
    if (headEnd < 0)
        return buffer->size() > MaxHeadSize ? Framing::Bad : Framing::Incomplete;
    *request = HttpRequest();
    if (!parseHead(buffer->left(headEnd), request))
        return Framing::Bad;
    const qsizetype bodyStart = headEnd + 4;
    qsizetype end = bodyStart;
    // Chunked coding takes precedence, so a Content-Length sent along with it is ignored. With
    // neither header, the request ends at the blank line.
    if (tokens(request->headers.value("transfer-encoding")).contains("chunked")) {
        const Framing f = readChunked(*buffer, bodyStart, &request->body, &end);
        if (f != Framing::Complete)
            return f;
    } else if (request->headers.contains("content-length")) {
        bool ok = false;
        const qsizetype length = request->headers.value("content-length").toLongLong(&ok);
        if (!ok || length < 0)
            return Framing::Bad;
        if (buffer->size() < bodyStart + length)
            return Framing::Incomplete;
        request->body = buffer->mid(bodyStart, length);
        end = bodyStart + length;
    }
    // Removes just this request; bytes of a following one stay for the next round in serve().
    buffer->remove(0, end);
    return Framing::Complete;
}

bool knownMethod(const QByteArray &method)
{
    static const QList<QByteArray> known = {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "CONNECT"};
    return known.contains(method);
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

HttpResponse HttpResponse::redirect(const QByteArray &location, int status)
{
    HttpResponse r{status, "text/plain; charset=utf-8", "redirect"};
    r.location = location;
    return r;
}

HttpResponse HttpResponse::notFound()
{
    return {404, "text/plain; charset=utf-8", "not found"};
}

// Sets only the kind. Delay, status and count keep the defaults of Fault, as does everything when
// the name is unknown.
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

// Listens on the IPv4 loopback address only, which is the one baseUrl() names. With port 0 the
// system picks a free port, and port() tells which.
bool HttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

QString HttpServer::errorString() const
{
    return m_server->errorString();
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QString HttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HttpServer::route(const QString &pathPrefix, Handler handler, const QList<QByteArray> &methods)
{
    m_routes.append({pathPrefix, std::move(handler), methods});
}

void HttpServer::forwarding(const QString &pathPrefix, TargetPath target)
{
    m_forwarding.append({pathPrefix, std::move(target)});
}

// Keeps one fault per prefix: a new one replaces the old and goes to the end of the list, and
// Fault::None just removes it.
void HttpServer::setFault(const QString &pathPrefix, const Fault &fault)
{
    m_faults.removeIf([&](const auto &f) { return f.first == pathPrefix; });
    if (fault.kind != Fault::None)
        m_faults.append({pathPrefix, fault});
}

void HttpServer::clearFaults()
{
    m_faults.clear();
    // The list is emptied before anything is sent, because sendLate() can go on to serve further
    // requests and must not meet answers already on their way out.
    const QList<std::pair<QPointer<QTcpSocket>, Answer>> held = std::exchange(m_held, {});
    for (const auto &[socket, answer] : held) {
        if (socket)
            sendLate(socket, answer);
    }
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
        m_connections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        // Removing the entry is how serve() and sendLate() learn that the socket is gone. The
        // socket is deleted later because it is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

// Answers the whole requests waiting on a connection, one at a time.
void HttpServer::serve(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer += socket->readAll();
    // Stops when an answer is delayed, and also after an answer that closes the connection, so
    // requests queued behind it get no reply.
    while (!it->busy && socket->state() == QAbstractSocket::ConnectedState) {
        HttpRequest request;
        const Framing framing = takeRequest(&it->buffer, &request);
        if (framing == Framing::Bad) {
            // After a framing error nobody can tell where the next request starts, so the
            // connection closes with the 400.
            send(socket, {{400, "text/plain", "bad request"}, {}, false, true}, Fault::None);
            return;
        }
        if (framing == Framing::Incomplete) {
            const qsizetype headEnd = it->buffer.indexOf("\r\n\r\n");
            // The client has sent its head and waits for leave to send the body. `continued` makes
            // sure this goes out once per request, however many pieces the body comes in.
            if (!it->continued && headEnd > 0 && it->buffer.left(headEnd).toLower().contains("\nexpect: 100-continue")) {
                it->continued = true;
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return;
        }
        it->continued = false;
        handle(socket, request);
        it = m_connections.find(socket); // a dropped connection is gone
        if (it == m_connections.end())
            return;
    }
}

// Tests the request's own path and the paths it is forwarded to. The first fault in list order
// that fits wins, not the longest prefix. A count of 2 hits two requests and then rests at 0,
// which is skipped; a negative count never runs out.
Fault HttpServer::takeFault(const HttpRequest &request)
{
    QStringList paths{request.path};
    for (const auto &[prefix, target] : std::as_const(m_forwarding)) {
        if (request.path.startsWith(prefix))
            paths.append(target(request));
    }
    for (auto &[prefix, fault] : m_faults) {
        const bool hits = std::any_of(paths.cbegin(), paths.cend(), [&](const QString &p) { return p.startsWith(prefix); });
        if (!hits || fault.times == 0)
            continue;
        if (fault.times > 0)
            --fault.times;
        return fault;
    }
    return {};
}

// The longest matching prefix wins, so "/a/b" beats "/a" for "/a/b/c"; of equal prefixes, the one
// registered first stays. The pointer refers into m_routes and must not be kept across a call to
// route().
const HttpServer::Route *HttpServer::findRoute(const QString &path) const
{
    const Route *best = nullptr;
    for (const Route &r : m_routes) {
        if (path.startsWith(r.prefix) && (!best || r.prefix.size() > best->prefix.size()))
            best = &r;
    }
    return best;
}

HttpServer::Answer HttpServer::answer(const HttpRequest &request) const
{
    Answer a;
    a.close = !keepsAlive(request);
    const Route *route = findRoute(request.path);
    if (!route) {
        a.response = HttpResponse::notFound();
        return a;
    }
    QList<QByteArray> allowed = route->methods;
    // A route for GET also answers HEAD. Its handler runs as usual, and send() leaves out the body
    // but still announces its size.
    if (allowed.contains("GET") && !allowed.contains("HEAD"))
        allowed.append("HEAD");
    if (!allowed.contains(request.method)) {
        // A method that exists but isn't allowed here gets 405 with an Allow header; an unknown
        // one gets 501.
        const bool known = knownMethod(request.method);
        a.response = {known ? 405 : 501, "text/plain; charset=utf-8", known ? "method not allowed" : "not implemented"};
        if (known)
            a.extraHeaders = "Allow: " + allowed.join(", ") + "\r\n";
        return a;
    }
    a.headOnly = request.method == "HEAD";
    a.response = route->handler(request);
    return a;
}

void HttpServer::handle(QTcpSocket *socket, const HttpRequest &request)
{
    if (!request.path.startsWith(QLatin1String("/__sandbox")))
        m_recorded.append(request);
    const Fault fault = takeFault(request);
    if (fault.kind == Fault::Drop) {
        // Aborting emits disconnected, which removes the connection's entry before this returns,
        // so serve() has to look it up again.
        socket->abort();
        return;
    }
    // The handler runs even if the fault then replaces its response, so whatever it changes still
    // takes effect.
    Answer a = answer(request);
    if (fault.kind == Fault::HttpError)
        a.response = {fault.status, "text/plain; charset=utf-8", "sandbox fault"};
    if (fault.kind == Fault::Delay) {
        m_connections[socket].busy = true;
        // A negative delay holds the answer until clearFaults(). Otherwise the socket is the
        // timer's context, so the timer doesn't fire once the socket is deleted.
        if (fault.delayMs < 0)
            m_held.append({socket, a});
        else
            QTimer::singleShot(fault.delayMs, socket, [this, socket, a] { sendLate(socket, a); });
        return;
    }
    send(socket, a, fault.kind);
}

// A delayed answer, then the requests that came on its connection meanwhile.
void HttpServer::sendLate(QTcpSocket *socket, const Answer &a)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    send(socket, a, Fault::None);
    it->busy = false;
    // These bytes have already been read from the socket and bring no new readyRead, so they must
    // be served from here.
    if (!it->buffer.isEmpty())
        serve(socket);
}

void HttpServer::send(QTcpSocket *socket, const Answer &a, Fault::Kind fault)
{
    QByteArray body = a.response.body;
    // The size is taken after this replacement, so the length is right and only the content is
    // wrong; status and content type stay as the handler gave them.
    if (fault == Fault::InvalidBody)
        body = "<<sandbox: not what was asked>> {\"broken\": ";
    // A truncated answer announces the whole body, sends half and closes, as a cut line does.
    const qsizetype announced = body.size();
    if (fault == Fault::Truncate)
        body.truncate(body.size() / 2);
    const bool close = a.close || fault == Fault::Truncate;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.response.status) + ' ' + reason(a.response.status) + "\r\n";
    head += "Content-Type: " + a.response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    if (!a.response.location.isEmpty())
        head += "Location: " + a.response.location + "\r\n";
    head += a.extraHeaders;
    head += "Access-Control-Allow-Origin: *\r\n";
    head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    socket->write(a.headOnly ? head : head + body);
    // Bytes still waiting to be written go out before the socket closes, so the answer isn't cut
    // off here.
    if (close)
        socket->disconnectFromHost();
}
