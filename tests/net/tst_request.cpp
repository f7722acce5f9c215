// The request helper: addresses, options on the wire, and one error value per kind of failure.
#include "SandboxServer.h"
#include "net/Request.h"
#include "net/UrlJoin.h"
#include "support/ReplayNetwork.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// Test columns keep their values in a QVariant, which needs these enums as metatypes for
// outcomes_data().
Q_DECLARE_METATYPE(RequestError::Kind)
Q_DECLARE_METATYPE(RequestOptions::Decode)

class TestRequest : public QObject
{
    Q_OBJECT
private slots:
    void joinUrl_data();
    void joinUrl();
    void queryValuesCannotAddParameters();
    void optionsReachTheWire();
    void outcomes_data();
    void outcomes();
    void heldAnswersArriveInTheOrderReleased();
    void cancelledRequestNeverFinishes();
    void timeOutCountsFromWhenTheRequestLeaves();
};

void TestRequest::joinUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no slash") << "http://h:1/arcgis"
                              << "http://h:1/arcgis/allodra/allerta.xml";
    QTest::newRow("one slash") << "http://h:1/arcgis/"
                               << "http://h:1/arcgis/allodra/allerta.xml";
    // Whatever the number of slashes at the end of the base, exactly one stands before the joined
    // path.
    QTest::newRow("several slashes") << "http://h:1/arcgis///"
                                     << "http://h:1/arcgis/allodra/allerta.xml";
    QTest::newRow("host only") << "http://h:1"
                               << "http://h:1/allodra/allerta.xml";
    // The %20 must neither be decoded to a space nor encoded again to %2520.
    QTest::newRow("encoded path kept") << "http://h/a%20b/"
                                       << "http://h/a%20b/allodra/allerta.xml";
}

void TestRequest::joinUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, expected);
    // Compared in encoded form, since toString() would show %20 as a space and hide a change in
    // the encoding.
    QCOMPARE(QString::fromLatin1(Net::joinUrl(QUrl(base), "/allodra/allerta.xml").toEncoded()), expected);
}

void TestRequest::queryValuesCannotAddParameters()
{
    // The base already has a query, so the new items must be appended to it. The "&f=html" inside
    // the first value must stay text and not become a second f.
    const QByteArray url = Net::withQuery("http://h/q?f=json", {{"where", "A = 'x&f=html' AND B > 0"}, {"v", "1+1 #?/%"}});
    const QUrlQuery query(QUrl::fromEncoded(url));
    // Three items are f from the base, where and v. A "&" left bare in the where value would make
    // a fourth.
    QCOMPARE(query.queryItems().size(), 3);
    QCOMPARE(query.queryItemValue("where", QUrl::FullyDecoded), QStringLiteral("A = 'x&f=html' AND B > 0"));
    QCOMPARE(query.queryItemValue("v", QUrl::FullyDecoded), QStringLiteral("1+1 #?/%"));
    // QUrlQuery leaves a "+" alone, but a server that decodes forms reads it as a space. The plus
    // in "1+1" must therefore travel as %2B, and spaces as %20, not as "+".
    QVERIFY(!url.contains('+'));
}

void TestRequest::optionsReachTheWire()
{
    ReplayNetwork network;
    network.setPassThrough(false);
    Request::get(&network, QUrl("http://h/a"), RequestOptions{}, this);
    RequestOptions tile;
    tile.priority = QNetworkRequest::LowPriority;
    tile.timeoutMs = 1234;
    tile.alwaysNetwork = true;
    Request::get(&network, QUrl("http://h/tile"), tile, this);
    RequestOptions soap;
    soap.contentType = "text/xml; charset=utf-8";
    soap.headers = {{"SOAPAction", "\"urn:x\""}};
    Request::post(&network, QUrl("http://h/soap"), "<e/>", soap, this);

    // No event loop has run yet, so get() and post() must have passed their requests to the
    // network within the call itself, in call order.
    const QList<ReplayNetwork::Sent> sent = network.sent();
    QCOMPARE(sent.size(), 3);
    // HighPriority is what a request gets when its options name no priority; the tile below asks
    // for LowPriority and must keep it.
    QCOMPARE(sent[0].request.priority(), QNetworkRequest::HighPriority);
    // The request's own timer keeps the time-out, not Qt's, which would count the queue.
    QCOMPARE(sent[0].request.transferTimeout(), 0);
    QCOMPARE(sent[1].request.priority(), QNetworkRequest::LowPriority);
    QCOMPARE(sent[1].request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), int(QNetworkRequest::AlwaysNetwork));
    QCOMPARE(sent[2].method, QByteArray("POST"));
    QCOMPARE(sent[2].body, QByteArray("<e/>"));
    // Header names do not depend on case, so the lower-case name finds "SOAPAction". The quotes
    // are part of the value and must arrive with it.
    QCOMPARE(sent[2].header("soapaction"), QByteArray("\"urn:x\""));
    QCOMPARE(sent[2].header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
}

void TestRequest::outcomes_data()
{
    QTest::addColumn<ReplayNetwork::Answer>("answer");
    QTest::addColumn<RequestOptions::Decode>("decode");
    QTest::addColumn<RequestError::Kind>("kind");
    // 0 stands for no HTTP status at all, as when the connection drops or the time-out comes
    // first.
    QTest::addColumn<int>("status");
    using A = ReplayNetwork::Answer;
    using D = RequestOptions::Decode;
    using K = RequestError::Kind;
    QTest::newRow("JSON object") << A::json(R"({"a":1})") << D::Json << K::None << 200;
    QTest::newRow("bare null is one value") << A::json("null") << D::Json << K::None << 200;
    QTest::newRow("two JSON values") << A::json("{} {}") << D::Json << K::Undecodable << 200;
    QTest::newRow("empty JSON body") << A::json("") << D::Json << K::Undecodable << 200;
    QTest::newRow("HTML where JSON was due") << A::json("<html/>") << D::Json << K::Undecodable << 200;
    QTest::newRow("XML document") << A::xml("<a><b/></a>") << D::Xml << K::None << 200;
    QTest::newRow("truncated XML") << A::xml("<a><b/>") << D::Xml << K::Undecodable << 200;
    // The same truncated body as in the row above, accepted because Decode::None leaves it
    // unparsed.
    QTest::newRow("no body check") << A::xml("<a><b/>") << D::None << K::None << 200;
    // The status decides before the body does: valid JSON under a 500 is still an Http error, not
    // a success.
    QTest::newRow("HTTP 500 with a JSON body") << A::json(R"({"a":1})", 500) << D::Json << K::Http << 500;
    QTest::newRow("HTTP 404") << A::httpError(404) << D::None << K::Http << 404;
    QTest::newRow("dropped") << A::dropped() << D::Json << K::Network << 0;
    // The held answer is never released, so only the request's own timer can end this row.
    QTest::newRow("no answer within the time-out") << A::json("{}").hold() << D::Json << K::Timeout << 0;
}

void TestRequest::outcomes()
{
    QFETCH(ReplayNetwork::Answer, answer);
    QFETCH(RequestOptions::Decode, decode);
    ReplayNetwork network;
    network.enqueue("/x", answer);
    RequestOptions options;
    options.decode = decode;
    // Short, so that the held row ends soon and well inside the 5 s that finished.wait() allows by
    // default.
    options.timeoutMs = 50;
    Request *request = Request::get(&network, QUrl("http://h/x"), options, this);
    // Connected after get(), so even a prepared answer must be reported later, from the event
    // loop, or the wait below would miss it.
    QSignalSpy finished(request, &Request::finished);
    QVERIFY(finished.wait());
    QFETCH(RequestError::Kind, kind);
    // The request deletes itself after reporting, so its results are read here before the event
    // loop runs again.
    QCOMPARE(request->error().kind, kind);
    QCOMPARE(request->ok(), kind == RequestError::Kind::None);
    QTEST(request->httpStatus(), "status");
    if (kind != RequestError::Kind::None) {
        QVERIFY(!request->error().text.isEmpty());
        QCOMPARE(request->error().codeText().isEmpty(), false);
    }
    // For HTTP failures the code shown is the status itself, so the 404 row expects "404".
    if (kind == RequestError::Kind::Http)
        QCOMPARE(request->error().codeText(), QString::number(request->httpStatus()));
    // The bare null row is a success without an object: its body starts with "n", so isObject()
    // must be false.
    if (decode == RequestOptions::Decode::Json && request->ok())
        QCOMPARE(request->json().isObject(), answer.body.startsWith('{'));
    // The request goes once it has reported.
    QPointer<Request> gone(request);
    QTRY_VERIFY(gone.isNull());
}

void TestRequest::heldAnswersArriveInTheOrderReleased()
{
    ReplayNetwork network;
    network.enqueue("/first", ReplayNetwork::Answer::json(R"({"n":1})").hold());
    network.enqueue("/second", ReplayNetwork::Answer::json(R"({"n":2})").hold());
    RequestOptions options;
    options.decode = RequestOptions::Decode::Json;
    QList<int> order;
    for (const char *path : {"http://h/first", "http://h/second"}) {
        Request *r = Request::get(&network, QUrl(path), options, this);
        connect(r, &Request::finished, this, [r, &order] { order.append(r->json()[QLatin1String("n")].toInt()); });
    }
    // Both requests must have reached the network before either is released, otherwise there would
    // be nothing held to let go.
    QTRY_COMPARE(network.heldCount(), 2);
    QVERIFY(network.release("/second"));
    QTRY_COMPARE(order, QList<int>{2});
    // Without a path this lets out what is still held, here /first, so the order grows from {2} to
    // {2, 1}.
    QVERIFY(network.release());
    QTRY_COMPARE(order, (QList<int>{2, 1}));
    QCOMPARE(network.inFlight(), 0);
}

void TestRequest::cancelledRequestNeverFinishes()
{
    ReplayNetwork network;
    network.enqueue("/x", ReplayNetwork::Answer::json("{}").hold());
    Request *request = Request::get(&network, QUrl("http://h/x"), RequestOptions{}, this);
    QSignalSpy finished(request, &Request::finished);
    QPointer<Request> alive(request);
    request->cancel();
    // Waiting for the object to be gone makes the zero count below final: a deleted request cannot
    // emit finished any more.
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(network.inFlight(), 0);
}

// Six slow answers hold every connection to the host; a seventh request waits for one longer
// than its time-out, then is answered at once: the wait in the queue is not a time-out.
void TestRequest::timeOutCountsFromWhenTheRequestLeaves()
{
    SandboxServer server;
    QVERIFY(server.listen(0));
    const QString slow = QStringLiteral("/arcgis/rest/services/Allodra/BaseMap/MapServer/tile");
    QVERIFY(server.setFaultFromJson(QStringLiteral(R"({"path":"%1","kind":"delay","delayMs":1500})").arg(slow).toUtf8()));
    // The real manager is needed here because the queue under test is its own, formed by its limit
    // of connections per host.
    QNetworkAccessManager network;
    RequestOptions patient;
    patient.timeoutMs = 0;
    QList<Request *> tiles;
    for (int i = 0; i < 6; ++i)
        tiles.append(Request::get(&network, QUrl(server.baseUrl() + slow + QStringLiteral("/1/0/%1").arg(i)), patient, this));
    RequestOptions brief;
    // Must lie between the time of a quick answer and the 1500 ms that the tiles hold their
    // connections. The probe leaves at about 1500 ms; a timer started in get() would have ended it
    // at 700, while one started on leaving runs to about 2200.
    brief.timeoutMs = 700;
    Request *probe = Request::get(&network, QUrl(server.baseUrl() + QStringLiteral("/probe.html")), brief, this);
    QSignalSpy finished(probe, &Request::finished);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(finished.wait(10000));
    QVERIFY2(probe->ok(), qPrintable(probe->error().text));
    // Proves that the probe really queued. If a connection had been free, it would have succeeded
    // at once and the check above would have shown nothing about the time-out.
    QVERIFY(waited.elapsed() > brief.timeoutMs);
}

QTEST_GUILESS_MAIN(TestRequest)
#include "tst_request.moc"
