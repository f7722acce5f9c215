// The sandbox's HTTP/1.1 over a raw socket: persistent connections, chunked bodies, methods,
// the ArcGIS format parameter, and faults, including those reached through the proxy page.
#include "SandboxServer.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A path without a query, so the rows can add "?f=json" or "/query?..." to it or put the proxy's
// address in front.
const QByteArray Layer = "/arcgis/rest/services/Allodra/Comuni_Multiarea/MapServer/0";

// One parsed answer. A fresh one has status 0, which read() takes to mean that nothing was
// received.
struct Answer
{
    int status = 0;
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
    // Content-Length as sent, or -1 without that header. It is kept apart from the body's size so
    // a test can compare the two.
    qsizetype announced = -1;
};

// A client that writes bytes as given and reads answers one by one.
class RawClient
{
public:
    explicit RawClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    bool connected() { return m_socket.waitForConnected(5000); }
    // The flush hands the bytes to the system at once, so a request written in pieces is not
    // gathered into one write.
    void write(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // The next whole answer; after a HEAD the body is not awaited. False on a closed line.
    bool read(Answer *a, bool head = false)
    {
        // qWaitFor() keeps the event loop running, which the server needs because it lives in this
        // same thread; a blocking read would leave it no chance to answer. takeAnswer() goes
        // first, so an answer that came just before the line closed is still parsed.
        const bool whole = QTest::qWaitFor([&] { return takeAnswer(a, head) || closedEarly(); }, 5000);
        return whole && a->status != 0;
    }
    // True once the server has closed the connection.
    bool waitClosed()
    {
        // Bytes received before the close stay readable, so a test may wait here first and call
        // read() afterwards.
        return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    }
    QByteArray pending() { return m_buffer + m_socket.readAll(); }

private:
    bool closedEarly() { return m_socket.state() == QAbstractSocket::UnconnectedState && m_socket.bytesAvailable() == 0; }

    // Takes one answer off the front of m_buffer and leaves the bytes after it for the next call.
    // While the answer is incomplete it returns false and changes nothing but the buffer, which
    // has grown by what arrived.
    bool takeAnswer(Answer *a, bool head)
    {
        m_buffer += m_socket.readAll();
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes from the header values. In "HTTP/1.1 404 Not Found" the second word gives the
        // status.
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        Answer out;
        out.status = lines.first().split(' ').value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Header names are case-insensitive in HTTP, so "Content-Length: 5" is stored as
            // "content-length" with the value "5".
            out.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        out.announced = out.headers.value("content-length", "-1").toLongLong();
        // An answer to HEAD may announce a length and send no body, so waiting for those bytes
        // would run into the timeout. Without a length the body counts as empty.
        const qsizetype length = head ? 0 : qMax<qsizetype>(out.announced, 0);
        const bool closed = m_socket.state() == QAbstractSocket::UnconnectedState;
        // The 4 is the blank line's "\r\n\r\n": with the headers ending at 80 and a length of 5,
        // the buffer must hold 89 bytes. On a closed line nothing more can come, so a shorter body
        // is accepted, as the truncate test needs.
        if (m_buffer.size() < end + 4 + length && !closed)
            return false;
        out.body = m_buffer.mid(end + 4, length);
        // The count is capped at the buffer's size, since a cut answer holds fewer bytes than it
        // announced.
        m_buffer.remove(0, qMin(m_buffer.size(), end + 4 + length));
        *a = out;
        return true;
    }

    QTcpSocket m_socket;
    // Bytes received and not yet taken as an answer; with pipelined requests it may hold the start
    // of the next one.
    QByteArray m_buffer;
};

// The last "\r\n" is the blank line that ends the headers, so extra must be empty or bring a line
// ending for each header in it.
QByteArray get(const QByteArray &target, const QByteArray &extra = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

} // namespace

class TestSandboxHttp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so recorded
    // requests and faults do not carry over from one to the next.
    void init()
    {
        m_server = std::make_unique<SandboxServer>();
        QVERIFY(m_server->listen());
        // Sends back the body as the server decoded it, which lets the tests compare chunked and
        // plain bodies with what was meant.
        m_server->route(QStringLiteral("/echo"),
                        [](const HttpRequest &r) {
                            return HttpResponse{200, "text/plain", r.body};
                        },
                        {"POST"});
    }

    void connectionsPersistUntilAsked_data();
    void connectionsPersistUntilAsked();
    void pipelinedRequestsAnswerInOrder();
    void requestBodies_data();
    void requestBodies();
    void malformedRequestsGet400AndClose_data();
    void malformedRequestsGet400AndClose();
    void methodsAreChecked_data();
    void methodsAreChecked();
    void formatParameterOnArcgisRoutes_data();
    void formatParameterOnArcgisRoutes();
    void postedQueryAnswersAsGet();
    void faultAnswersAnnounceTheirLength_data();
    void faultAnswersAnnounceTheirLength();
    void truncateCutsTheAnswerAndCloses();
    void delayedAnswerHoldsLaterRequests_data();
    void delayedAnswerHoldsLaterRequests();
    void faultsReachProxiedRequests_data();
    void faultsReachProxiedRequests();

private:
    std::unique_ptr<SandboxServer> m_server;
};

// HTTP/1.1 keeps the connection open unless told to close, and HTTP/1.0 does the reverse. The rows
// also cover "Close" in another case and as one token in a list.
void TestSandboxHttp::connectionsPersistUntilAsked_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("connection");
    QTest::addColumn<bool>("closes");
    QTest::newRow("1.1 default") << QByteArray("HTTP/1.1") << QByteArray() << false;
    QTest::newRow("1.1 close") << QByteArray("HTTP/1.1") << QByteArray("Connection: Close\r\n") << true;
    QTest::newRow("1.1 close among tokens") << QByteArray("HTTP/1.1") << QByteArray("Connection: TE, close\r\n") << true;
    QTest::newRow("1.0 default") << QByteArray("HTTP/1.0") << QByteArray() << true;
    QTest::newRow("1.0 keep-alive") << QByteArray("HTTP/1.0") << QByteArray("Connection: keep-alive\r\n") << false;
}

void TestSandboxHttp::connectionsPersistUntilAsked()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, connection);
    QFETCH(bool, closes);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    // The connection text brings its own line ending or is empty, so the headers end properly in
    // both cases.
    client.write("GET /probe.html " + version + "\r\nHost: 127.0.0.1\r\n" + connection + "\r\n");
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.headers.value("connection"), closes ? QByteArray("close") : QByteArray("keep-alive"));
    if (closes) {
        QVERIFY(client.waitClosed());
        return;
    }
    // A second request on the same socket shows that the connection really stayed open, beyond
    // what the header promised.
    client.write(get("/probe.html"));
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    QCOMPARE(m_server->recorded(QStringLiteral("/probe.html")).size(), 2);
}

void TestSandboxHttp::pipelinedRequestsAnswerInOrder()
{
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    // Three requests go out in one write. The last one asks to close, so the server has to finish
    // the first two answers before it acts on that.
    client.write(get("/probe.html") + get("/nowhere") + get(Layer + "?f=json", "Connection: close\r\n"));
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    QVERIFY(a.body.contains("<p>ok</p>"));
    QVERIFY(client.read(&a));
    // The 404 in the middle must not end the connection, as the third answer is still due.
    QCOMPARE(a.status, 404);
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    QVERIFY(a.body.startsWith("{"));
    QVERIFY(client.waitClosed());
}

void TestSandboxHttp::requestBodies_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces"); // written one after the other
    QTest::addColumn<QByteArray>("body");
    const QByteArray chunked = "POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Five bytes are announced and three come with the headers, so the server has to wait for
    // "lo".
    QTest::newRow("content-length") << QList<QByteArray>{"POST /echo HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel", "lo"}
                                    << QByteArray("hello");
    // Sizes 5 and 7 match "hello" and ", world", and the chunk of size 0 ends the body.
    QTest::newRow("chunked") << QList<QByteArray>{chunked + "5\r\nhello\r\n7\r\n, world\r\n0\r\n\r\n"}
                             << QByteArray("hello, world");
    // Sizes are hexadecimal: A is 10 bytes, sent as 4 and 6, and 10 is 16 bytes. That second size
    // is itself split after its "1", so a server that did not wait for the line end would read a
    // chunk of 1 byte.
    QTest::newRow("chunked, split inside a chunk and its size")
        << QList<QByteArray>{chunked + "A\r\n0123", "456789\r\n", "1", "0\r\n0123456789abcdef\r\n0\r\n", "\r\n"}
        << QByteArray("0123456789"
                      "0123456789abcdef");
    // The text after the semicolon is not part of the size, and the trailer line must be consumed,
    // or it would be taken for the start of the next request.
    QTest::newRow("chunked, extension and trailer")
        << QList<QByteArray>{chunked + "3;name=v\r\nabc\r\n0\r\nX-Sum: 1\r\n\r\n"} << QByteArray("abc");
    QTest::newRow("chunked, empty") << QList<QByteArray>{chunked + "0\r\n\r\n"} << QByteArray();
}

void TestSandboxHttp::requestBodies()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QByteArray, body);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    for (const QByteArray &piece : pieces) {
        client.write(piece);
        QCoreApplication::processEvents(); // the server, in this thread, reads each piece on its own
    }
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, body);
    // The connection is still good for the next request: nothing of the body was left behind.
    client.write(get("/probe.html"));
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
}

void TestSandboxHttp::malformedRequestsGet400AndClose_data()
{
    QTest::addColumn<QByteArray>("request");
    // "zz" is not a hexadecimal number.
    QTest::newRow("bad chunk size") << QByteArray(
        "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n");
    // After the 2 bytes "ab" a line ending is due, and "c" stands there instead.
    QTest::newRow("chunk longer than its size")
        << QByteArray("POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n");
    QTest::newRow("bad length") << QByteArray("POST /echo HTTP/1.1\r\nContent-Length: -4\r\n\r\nabcd");
    // The request line has a method and a path but lacks its third part.
    QTest::newRow("no version") << QByteArray("GET /probe.html\r\n\r\n");
}

void TestSandboxHttp::malformedRequestsGet400AndClose()
{
    QFETCH(QByteArray, request);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    client.write(request);
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 400);
    // After a malformed request there is no telling where the next one would begin, so the
    // connection can't be used again.
    QVERIFY(client.waitClosed());
}

void TestSandboxHttp::methodsAreChecked_data()
{
    // An empty allow column means the answer must have no Allow header, since a missing header
    // reads as empty too.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("allow");
    // Three refusals are told apart: 405 with the accepted methods when the path exists, 501 for a
    // method the server does not know, and 404 for an unknown path, even with a method that would
    // be refused elsewhere.
    QTest::newRow("DELETE a query") << QByteArray("DELETE") << Layer + "/query?f=json" << 405 << QByteArray("GET, POST, HEAD");
    QTest::newRow("PUT the bulletin") << QByteArray("PUT") << QByteArray("/arcgis/allodra/allerta.xml") << 405
                                      << QByteArray("GET, HEAD");
    QTest::newRow("POST a content node") << QByteArray("POST") << QByteArray("/Nodaris/admin/call_rest/view?node_alias=1") << 405
                                         << QByteArray("GET, HEAD");
    QTest::newRow("GET the reset") << QByteArray("GET") << QByteArray("/__sandbox/reset") << 405 << QByteArray("POST");
    QTest::newRow("unknown method") << QByteArray("BREW") << QByteArray("/probe.html") << 501 << QByteArray();
    QTest::newRow("unknown path, any method") << QByteArray("DELETE") << QByteArray("/nowhere") << 404 << QByteArray();
    // The proxy accepts POST and the row ends with 200. The address inside names no port, although
    // the server listens on one of its own.
    QTest::newRow("POST through the proxy") << QByteArray("POST") << "/proxy/proxy.ashx?http://127.0.0.1" + Layer + "?f=json"
                                            << 200 << QByteArray();
}

void TestSandboxHttp::methodsAreChecked()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, allow);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    // The zero length tells the server that no body follows, even for methods that usually have
    // one.
    client.write(method + ' ' + target + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, status);
    QCOMPARE(a.headers.value("allow"), allow);
    // Refusals must announce their length correctly as well, or a client on a persistent
    // connection would lose its place.
    QCOMPARE(a.body.size(), a.announced);
}

void TestSandboxHttp::formatParameterOnArcgisRoutes_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    const QByteArray json = "application/json; charset=utf-8", html = "text/html; charset=utf-8";
    const QByteArray proxy = "/proxy/proxy.ashx?http://127.0.0.1";
    QTest::newRow("layer, f=json") << Layer + "?f=json" << json;
    QTest::newRow("layer, f=pjson") << Layer + "?f=pjson" << json;
    QTest::newRow("layer, no f") << Layer << html;
    QTest::newRow("layer, f=html") << Layer + "?f=html" << html;
    QTest::newRow("query, no f") << Layer + "/query?where=1%3D1&outFields=NOME" << html;
    // An unknown layer still answers with status 200 here, and the f parameter decides its content
    // type as for a known one.
    QTest::newRow("unknown layer, no f") << QByteArray("/arcgis/rest/services/Allodra/Risorse/MapServer/99") << html;
    QTest::newRow("unknown layer, f=json") << QByteArray("/arcgis/rest/services/Allodra/Risorse/MapServer/99?f=json") << json;
    QTest::newRow("base map, f=json") << QByteArray("/arcgis/rest/services/Allodra/BaseMap/MapServer?f=json") << json;
    // A tile is an image, so the missing f does not turn it into a page.
    QTest::newRow("tile, no f") << QByteArray("/arcgis/rest/services/Allodra/BaseMap/MapServer/tile/10/390/550")
                                << QByteArray("image/png");
    QTest::newRow("proxied layer, f=json") << proxy + Layer + "?f=json" << json;
    QTest::newRow("proxied layer, no f") << proxy + Layer << html;
}

void TestSandboxHttp::formatParameterOnArcgisRoutes()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    client.write(get(target));
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.headers.value("content-type"), contentType);
    // A right content type is not enough: the body has to parse as a JSON object. The tile row
    // matches neither this check nor the next.
    if (contentType.startsWith("application/json"))
        QVERIFY(QJsonDocument::fromJson(a.body).isObject());
    if (contentType.startsWith("text/html"))
        QVERIFY(a.body.contains("<title>ArcGIS REST Services Directory</title>"));
}

void TestSandboxHttp::postedQueryAnswersAsGet()
{
    // Decoded, the condition is NOME <> 'x', so the encoding has to be undone for it to work. The
    // same text serves as query string and as form body.
    const QByteArray params = "where=NOME%20%3C%3E%20%27x%27&outFields=NOME%2CID_COMUNE&returnGeometry=false&f=json";
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    // Both requests are written before any answer is read; the answers come in the same order, so
    // got belongs to the GET.
    client.write(get(Layer + "/query?" + params));
    client.write("POST " + Layer + "/query HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                 + QByteArray::number(params.size()) + "\r\n\r\n" + params);
    Answer got, posted;
    QVERIFY(client.read(&got));
    QVERIFY(client.read(&posted));
    // Makes sure that there are features, since two equal error answers would pass the comparison
    // below.
    QVERIFY(got.body.contains("\"features\":[{"));
    QCOMPARE(posted.body, got.body);
}

void TestSandboxHttp::faultAnswersAnnounceTheirLength_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("error") << QStringLiteral("error") << 503;
    // Here the status says success and the body is what is wrong, so the check on the missing
    // "<allerta" does the work.
    QTest::newRow("invalid") << QStringLiteral("invalid") << 200;
}

void TestSandboxHttp::faultAnswersAnnounceTheirLength()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    Fault fault = Fault::fromName(kind);
    fault.status = status;
    // Limits the fault to one request, so the second of the pair written below gets the real
    // bulletin.
    fault.times = 1;
    m_server->setFault(QStringLiteral("/arcgis/allodra/allerta.xml"), fault);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    client.write(get("/arcgis/allodra/allerta.xml") + get("/arcgis/allodra/allerta.xml"));
    Answer faulty, next;
    QVERIFY(client.read(&faulty));
    QCOMPARE(faulty.status, status);
    QCOMPARE(faulty.body.size(), faulty.announced);
    QVERIFY(!faulty.body.contains("<allerta"));
    // The connection carries on; the fault was for one request only.
    QVERIFY(client.read(&next));
    QCOMPARE(next.status, 200);
    QCOMPARE(next.body.size(), next.announced);
    QVERIFY(next.body.size() > 100);
}

void TestSandboxHttp::truncateCutsTheAnswerAndCloses()
{
    m_server->setFault(QStringLiteral("/arcgis/allodra/allerta.xml"), Fault::fromName(QStringLiteral("truncate")));
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    client.write(get("/arcgis/allodra/allerta.xml"));
    // The announced length never arrives in full, so read() can accept the short answer once the
    // line has closed.
    QVERIFY(client.waitClosed());
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, 200);
    // Keeps the next check meaningful: with a length of 0 or 1, half of it would be an empty body.
    QVERIFY(a.announced > 100);
    // Whole-number division, so an announced length of 101 would leave a body of 50 bytes.
    QCOMPARE(a.body.size(), a.announced / 2);
}

void TestSandboxHttp::delayedAnswerHoldsLaterRequests_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("for a time") << 300;
    // A delay of -1 has no end of its own; the test lifts it with clearFaults().
    QTest::newRow("until the faults are cleared") << -1;
}

void TestSandboxHttp::delayedAnswerHoldsLaterRequests()
{
    QFETCH(int, delayMs);
    Fault delay = Fault::fromName(QStringLiteral("delay"));
    delay.delayMs = delayMs;
    m_server->setFault(QStringLiteral("/arcgis/allodra/allerta.xml"), delay);
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    // The second request has no fault on its path, yet its answer must wait, because answers on
    // one connection follow the order of the requests.
    client.write(get("/arcgis/allodra/allerta.xml") + get("/probe.html"));
    if (delayMs < 0) {
        // Waits until the server has received the request; otherwise an empty line below could
        // just mean that nothing had arrived yet.
        QTRY_COMPARE(m_server->recorded(QStringLiteral("/arcgis/allodra/allerta.xml")).size(), 1);
        // Gives the server a turn in which it could wrongly send the second answer.
        QCoreApplication::processEvents();
        QVERIFY(client.pending().isEmpty());
        // Releases the held answer. Without this the read below would give up after 5 s.
        m_server->clearFaults();
    }
    Answer first, second;
    QVERIFY(client.read(&first));
    QVERIFY(first.body.contains("<"));
    // The first answer must not be the probe page, which is how a later request overtaking the
    // delayed one would show.
    QVERIFY(!first.body.contains("<p>ok</p>"));
    QVERIFY(client.read(&second));
    QVERIFY(second.body.contains("<p>ok</p>"));
}

void TestSandboxHttp::faultsReachProxiedRequests_data()
{
    QTest::addColumn<QString>("faultPath");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    const QByteArray proxied = "/proxy/proxy.ashx?http://127.0.0.1" + Layer + "/query?where=1%3D1&outFields=NOME&f=json";
    // The fault is set on the service's path, which is a leading part of the layer's, so it has to
    // reach the requests below it.
    const QString service = QStringLiteral("/arcgis/rest/services/Allodra/Comuni_Multiarea");
    QTest::newRow("layer fault, direct request") << service << Layer + "?f=json" << 500;
    QTest::newRow("layer fault, through the proxy") << service << proxied << 500;
    QTest::newRow("proxy fault") << QStringLiteral("/proxy/proxy.ashx") << proxied << 500;
    // The counterpart to the rows above: a fault on another service leaves the proxied request at
    // 200.
    QTest::newRow("other layer's fault") << QStringLiteral("/arcgis/rest/services/Allodra/Risorse") << proxied << 200;
}

void TestSandboxHttp::faultsReachProxiedRequests()
{
    QFETCH(QString, faultPath);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    // No status is set, so the 500 in the rows is the one an error fault has by default.
    m_server->setFault(faultPath, Fault::fromName(QStringLiteral("error")));
    RawClient client(m_server->port());
    QVERIFY(client.connected());
    client.write(get(target));
    Answer a;
    QVERIFY(client.read(&a));
    QCOMPARE(a.status, status);
}

QTEST_MAIN(TestSandboxHttp)
#include "tst_sandbox_http.moc"
