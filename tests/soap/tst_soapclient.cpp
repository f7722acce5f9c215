// The SOAP client against small services of the test's own: descriptions that cannot be used,
// answers that are faults or not SOAP, and arguments that must arrive unchanged.
#include "HttpServer.h"
#include "core/SoapClient.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Read from the source tree on every call, so a row can alter its own copy with replace() and
// leave the others alone. An unreadable file gives an empty array.
QByteArray wsdl()
{
    QFile file(QStringLiteral(ALLODRA_SOURCE_DIR "/tests/soap/prova.wsdl"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps a body in a SOAP 1.1 envelope. The soap prefix is declared here, and the fault bodies in
// the rows below rely on it. The two halves of the namespace address are adjacent literals, which
// the compiler joins into one.
QByteArray answerEnvelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http:/"
           "/schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           + body + "</soap:Body></soap:Envelope>";
}

} // namespace

// Lets a response be stored in a QVariant, which the "answer" column and its QFETCH need.
Q_DECLARE_METATYPE(HttpResponse)

class TestSoapClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsTheDescription();
    void unusableDescriptionFailsEveryCall_data();
    void unusableDescriptionFailsEveryCall();
    void answers_data();
    void answers();
    void argumentsReachTheServiceUnchanged();
    void callMadeWhileLoadingIsSentOnceLoaded();

private:
    SoapReply *callAndWait(const QString &operation, const QStringList &args, int timeoutMs = 5000);

    // Members are destroyed in reverse order, so the client goes before the network manager it was
    // given, and the server goes last.
    std::unique_ptr<HttpServer> m_server;
    QNetworkAccessManager m_network;
    std::unique_ptr<SoapClient> m_client;
    // What /servizio answers at the moment a request arrives. A test changes it by assignment,
    // before it makes the call.
    HttpResponse m_serviceAnswer;
};

void TestSoapClient::init()
{
    // Every test and data row gets a new server and a new client, so extra routes, recorded
    // requests, a loaded description or a shortened timeout do not carry over.
    m_server = std::make_unique<HttpServer>();
    m_server->route(QStringLiteral("/prova.asmx"), [](const HttpRequest &) { return HttpResponse::xml(wsdl()); });
    // Captures this rather than a copy of the answer, so a later assignment to m_serviceAnswer
    // takes effect without a new route.
    m_server->route(QStringLiteral("/servizio"), [this](const HttpRequest &) { return m_serviceAnswer; }, {"POST"});
    QVERIFY(m_server->listen());
    m_serviceAnswer = HttpResponse::xml(
        answerEnvelope("<salutaResponse xmlns=\"urn:prova\"><salutaResult>ciao</salutaResult></salutaResponse>"));
    m_client = std::make_unique<SoapClient>(&m_network);
}

// Makes a call and waits until its reply is finished or the time is up. The reply is returned
// either way, so the caller has to check the outcome.
SoapReply *TestSoapClient::callAndWait(const QString &operation, const QStringList &args, int timeoutMs)
{
    SoapReply *reply = m_client->call(operation, args);
    // A reply may already be finished when call() returns. Its signal would then be past, and
    // waiting for it would use up the whole timeout.
    if (!reply->isFinished()) {
        QSignalSpy done(reply, &SoapReply::finished);
        done.wait(timeoutMs);
    }
    return reply;
}

void TestSoapClient::readsTheDescription()
{
    // Attached before loading starts, so the signal cannot be missed.
    QSignalSpy loaded(m_client.get(), &SoapClient::descriptionLoaded);
    m_client->loadDescription(QUrl(m_server->baseUrl() + QStringLiteral("/prova.asmx?wsdl")));
    QVERIFY(loaded.wait());
    const SoapDescription &d = m_client->description();
    QCOMPARE(d.targetNamespace, QStringLiteral("urn:prova"));
    // The SOAP 1.1 port, not the SOAP 1.2 one listed first; relative to the description.
    QCOMPARE(d.address, QUrl(m_server->baseUrl() + QStringLiteral("/servizio")));
    QCOMPARE(d.operations.size(), 1);
    QCOMPARE(d.operations[0].soapAction, QStringLiteral("urn:prova/saluta"));
    // The order counts: call() takes bare values, and the first is sent as nome, the second as
    // luogo.
    QCOMPARE(d.operations[0].parameters, (QStringList{QStringLiteral("nome"), QStringLiteral("luogo")}));
}

void TestSoapClient::unusableDescriptionFailsEveryCall_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("errorPart");
    // An empty body means that the test adds no route. Here nothing is registered under the path;
    // in the row that lacks the operation, the path is the good description already routed by
    // init().
    QTest::newRow("missing") << QByteArray("/manca.asmx") << QByteArray() << "saluta"
                             << "non raggiungibile";
    QTest::newRow("malformed") << QByteArray("/rotta.asmx") << QByteArray("<wsdl:definitions><types>") << "saluta"
                               << "illeggibile";
    QTest::newRow("not a description") << QByteArray("/html.asmx") << QByteArray("<html><body>ok</body></html>") << "saluta"
                                       << "indirizzo SOAP 1.1";
    QTest::newRow("lacks the operation") << QByteArray("/prova.asmx") << QByteArray() << "registerDevice"
                                         << "non ha l'operazione";
    // The action goes into a request header; a line break would add a header of the WSDL's choosing.
    QTest::newRow("line break in the soapAction")
        << QByteArray("/azione.asmx") << wsdl().replace("urn:prova/saluta\"", "urn:prova/saluta&#13;&#10;X-Altro: 1\"")
        << "saluta"
        << "soapAction non valida";
    // This row and the next two move the service away from the server that gave the description:
    // another host, the same IP with port 1, and https in place of http. The text passed to
    // replace() must match the file exactly, or the description would stay usable and the row
    // would fail.
    QTest::newRow("address on another host")
        << QByteArray("/altrove.asmx") << wsdl().replace("location=\"/servizio\"", "location=\"http://altrove.example/servizio\"")
        << "saluta"
        << "su un altro server";
    QTest::newRow("address on another port")
        << QByteArray("/porta.asmx") << wsdl().replace("location=\"/servizio\"", "location=\"http://127.0.0.1:1/servizio\"")
        << "saluta"
        << "su un altro server";
    QTest::newRow("address on another scheme")
        << QByteArray("/schema.asmx") << wsdl().replace("location=\"/servizio\"", "location=\"https://127.0.0.1/servizio\"")
        << "saluta"
        << "su un altro server";
}

void TestSoapClient::unusableDescriptionFailsEveryCall()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, operation);
    QFETCH(QString, errorPart);
    // The body is captured by value, so the handler has its own copy for as long as the route
    // exists.
    if (!body.isEmpty())
        m_server->route(QString::fromLatin1(path), [body](const HttpRequest &) { return HttpResponse::xml(body); });
    m_client->loadDescription(QUrl(m_server->baseUrl() + QString::fromLatin1(path)));
    // The call follows loadDescription() without waiting for it, so the failure must reach a call
    // made before the description was known to be unusable.
    SoapReply *reply = callAndWait(operation, {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(reply->outcome(), SoapReply::ServiceFailed);
    // Only a fragment is compared, which leaves the rest of the message free to change.
    QVERIFY2(reply->errorString().contains(errorPart), qPrintable(reply->errorString()));
    // Nothing may have been sent to the service: the call has to fail before its request goes out.
    QVERIFY(m_server->recorded(QStringLiteral("/servizio")).isEmpty());
}

void TestSoapClient::answers_data()
{
    QTest::addColumn<HttpResponse>("answer");
    QTest::addColumn<int>("outcome");
    // Read against a different string for each outcome: the result, the fault string or the error
    // text.
    QTest::addColumn<QString>("text");
    // The entity must be decoded on the way in, so "ciao &amp; addio" is handed over as "ciao &
    // addio".
    QTest::newRow("result") << HttpResponse::xml(
        answerEnvelope("<salutaResponse xmlns=\"urn:prova\"><salutaResult>ciao &amp; addio</salutaResult></salutaResponse>"))
                            << int(SoapReply::Result) << "ciao & addio";
    // The envelope takes precedence over the HTTP status: with status 500, a readable fault still
    // counts as a fault and gives its own text. The row without an envelope shows the other case,
    // where only the status is left to report.
    QTest::newRow("fault with HTTP 500") << HttpResponse::xml(
        answerEnvelope(
            "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Comune sconosciuto</faultstring></soap:Fault>"),
        500) << int(SoapReply::Fault) << "Comune sconosciuto";
    QTest::newRow("fault with HTTP 200") << HttpResponse::xml(
        answerEnvelope("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>no</faultstring></soap:Fault>"))
                                         << int(SoapReply::Fault) << "no";
    // Only the Body's first element counts: a fault followed by anything is still a fault.
    QTest::newRow("fault, then another element") << HttpResponse::xml(
        answerEnvelope("<soap:Fault><faultstring>Comune sconosciuto</faultstring></soap:Fault><x><y>ok</y></x>"))
                                                 << int(SoapReply::Fault) << "Comune sconosciuto";
    QTest::newRow("result, then a fault") << HttpResponse::xml(
        answerEnvelope("<salutaResponse xmlns=\"urn:prova\"><salutaResult>ciao</salutaResult></salutaResponse>"
                       "<soap:Fault><faultstring>no</faultstring></soap:Fault>"))
                                          << int(SoapReply::Result) << "ciao";
    QTest::newRow("HTTP 500 without envelope")
        << HttpResponse{500, "text/html", "<html><body>Errore</body></html>"} << int(SoapReply::CallFailed) << "HTTP 500";
    QTest::newRow("not XML") << HttpResponse{200, "text/plain", "tutto bene"} << int(SoapReply::CallFailed) << "non XML";
    QTest::newRow("XML but no envelope") << HttpResponse::xml("<ok/>") << int(SoapReply::CallFailed) << "busta SOAP";
    QTest::newRow("empty") << HttpResponse{200, "text/xml", ""} << int(SoapReply::CallFailed) << "vuota";
    // Read level by level: 60,000 levels used to overflow the stack of a recursive read.
    const auto deep = [](int levels) {
        // Puts the text inside the given number of nested elements: deep(2) yields
        // <x><x>ciao</x></x> within the result element.
        return answerEnvelope("<salutaResponse xmlns=\"urn:prova\"><salutaResult>" + QByteArray("<x>").repeated(levels) + "ciao"
                              + QByteArray("</x>").repeated(levels) + "</salutaResult></salutaResponse>");
    };
    QTest::newRow("result nested 60,000 levels")
        << HttpResponse::xml(deep(60000)) << int(SoapReply::CallFailed) << "annidata oltre 64 livelli";
    // 40 levels stay under the limit of 64 named in the row above, and the text must be collected
    // from inside the nested elements.
    QTest::newRow("result with nested text") << HttpResponse::xml(deep(40)) << int(SoapReply::Result) << "ciao";
}

void TestSoapClient::answers()
{
    QFETCH(HttpResponse, answer);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    // Set before the call, because the route reads it when the request arrives.
    m_serviceAnswer = answer;
    m_client->loadDescription(QUrl(m_server->baseUrl() + QStringLiteral("/prova.asmx")));
    SoapReply *reply = callAndWait(QStringLiteral("saluta"), {QStringLiteral("Ada"), QStringLiteral("Zòcca")});
    // The column holds an int, so the enum value is converted for the comparison.
    QCOMPARE(int(reply->outcome()), outcome);
    // Picks the string that belongs to the expected outcome; the line above has already made sure
    // that the reply has that outcome.
    const QString got = outcome == SoapReply::Result  ? reply->result()
                        : outcome == SoapReply::Fault ? reply->faultString()
                                                      : reply->errorString();
    QVERIFY2(got.contains(text), qPrintable(got));
}

void TestSoapClient::argumentsReachTheServiceUnchanged()
{
    m_client->loadDescription(QUrl(m_server->baseUrl() + QStringLiteral("/prova.asmx")));
    // Each part breaks a different shortcut. Pasted in raw, the closing and reopening of nome
    // would make two elements out of one. The ready-made &amp; must come back as those five
    // characters, not as a single &.
    const QString hostile = QStringLiteral("Pian dell'Orso <b>&amp;</b> \"Éremo\" ]]> </nome><nome>x");
    SoapReply *reply = callAndWait(QStringLiteral("saluta"), {hostile, QString()});
    QCOMPARE(reply->outcome(), SoapReply::Result);
    const QList<HttpRequest> posts = m_server->recorded(QStringLiteral("/servizio"));
    QCOMPARE(posts.size(), 1);
    const HttpRequest &post = posts.first();
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.headers.value("content-type"), QByteArray("text/xml; charset=utf-8"));
    // The action is sent inside double quotes, and they are part of the header value.
    QCOMPARE(post.headers.value("soapaction"), QByteArray("\"urn:prova/saluta\""));
    // Read back as XML, the body holds exactly the two arguments, in the body namespace.
    QXmlStreamReader xml(post.body);
    // Envelope elements are in another namespace and are passed over, and saluta is only the
    // wrapper, so what remains are the arguments in the order sent.
    QStringList names, values;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri() == QLatin1String("urn:prova")
            && xml.name() != QLatin1String("saluta")) {
            names.append(xml.name().toString());
            // Reads up to the closing tag and raises an error if it meets a child element, so a
            // <b> that arrived as real markup would be noticed.
            values.append(xml.readElementText());
        }
    }
    // The loop also ends when the XML is malformed, so the error has to be checked before the
    // lists are trusted.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(names, (QStringList{QStringLiteral("nome"), QStringLiteral("luogo")}));
    // The null second argument must still be sent as an element of its own. Its value reads back
    // as an empty string, which compares equal to a null one.
    QCOMPARE(values, (QStringList{hostile, QString()}));
}

void TestSoapClient::callMadeWhileLoadingIsSentOnceLoaded()
{
    // Delaying the description keeps it pending while both calls are made; otherwise the test
    // might never see a call that has to wait.
    m_server->setFault(QStringLiteral("/prova.asmx"), Fault{Fault::Delay, 300, 500, 1});
    m_client->loadDescription(QUrl(m_server->baseUrl() + QStringLiteral("/prova.asmx")));
    SoapReply *first = m_client->call(QStringLiteral("saluta"), {QStringLiteral("1"), QString()});
    SoapReply *second = m_client->call(QStringLiteral("saluta"), {QStringLiteral("2"), QString()});
    // Confirms that the first call really is waiting, so the later success shows that it was held
    // and then sent.
    QVERIFY(!first->isFinished());
    QTRY_VERIFY(first->isFinished() && second->isFinished());
    QCOMPARE(first->result(), QStringLiteral("ciao"));
    // Two requests, one for each call: neither was dropped or sent twice.
    QCOMPARE(m_server->recorded(QStringLiteral("/servizio")).size(), 2);

    // A service that does not answer in time is a failed call, not a hang.
    m_client->setTimeoutMs(200);
    m_server->setFault(QStringLiteral("/servizio"), Fault{Fault::Delay, 3000, 500, 1});
    m_client->loadDescription(QUrl(m_server->baseUrl() + QStringLiteral("/prova.asmx")));
    // callAndWait() allows 5 seconds, far more than the client's 200 ms, so it is the client's own
    // limit that must finish the reply.
    SoapReply *late = callAndWait(QStringLiteral("saluta"), {QStringLiteral("3"), QString()});
    QCOMPARE(late->outcome(), SoapReply::CallFailed);
    QCOMPARE(late->errorString(), QStringLiteral("tempo scaduto"));
}

QTEST_GUILESS_MAIN(TestSoapClient)
#include "tst_soapclient.moc"
