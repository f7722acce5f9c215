// The "errore xml" box's fault code for bulletins that fail in transfer, each served for real:
// the message must name what failed, never a status that was fine.
#include "HttpServer.h"
#include "net/Request.h"
#include "screens/alerts/BulletinFault.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

// Lets a Fault be stored in a QVariant, which addColumn and QFETCH need to carry it through the
// data table.
Q_DECLARE_METATYPE(Fault)

class TestBulletinFault : public QObject
{
    Q_OBJECT
private slots:
    void faultCodeSaysWhatFailed_data();
    void faultCodeSaysWhatFailed();
};

void TestBulletinFault::faultCodeSaysWhatFailed_data()
{
    // The third field of a Fault is the status to send, and it matters for HttpError alone: the
    // 500 in the other rows must not turn up in their messages.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("eventType");
    QTest::addColumn<QString>("faultCode");
    // The status line was a good 200 and the body was cut, so the message blames the interruption
    // and calls the code accepted.
    QTest::newRow("cut short after 200")
        << Fault{Fault::Truncate, 0, 500, -1} << "risposta interrotta"
        << "La risposta del server si è interrotta prima della fine (codice 200, richiesta accolta).";
    QTest::newRow("not found") << Fault{Fault::HttpError, 0, 404, -1} << "risposta di errore del server"
                               << "Il server ha risposto con il codice 404 (bollettino non trovato).";
    // 418 and 507 have no wording of their own and fall back to the text for their class, 4xx or
    // 5xx.
    QTest::newRow("other refusal") << Fault{Fault::HttpError, 0, 418, -1} << "risposta di errore del server"
                                   << "Il server ha risposto con il codice 418 (richiesta rifiutata).";
    QTest::newRow("server error") << Fault{Fault::HttpError, 0, 507, -1} << "risposta di errore del server"
                                  << "Il server ha risposto con il codice 507 (errore del server).";
    QTest::newRow("dropped before answering") << Fault{Fault::Drop, 0, 500, -1} << "connessione non riuscita"
                                              << "Il server ha chiuso la connessione prima di rispondere.";
    // The transfer completes, but the body cannot be read as XML, so no status is mentioned.
    QTest::newRow("damaged") << Fault{Fault::InvalidBody, 0, 500, -1} << "risposta non leggibile"
                             << "Il server ha inviato un bollettino incompleto o danneggiato.";
}

void TestBulletinFault::faultCodeSaysWhatFailed()
{
    QFETCH(Fault, fault);
    QFETCH(QString, eventType);
    QFETCH(QString, faultCode);
    HttpServer server;
    // Well-formed and 4223 bytes long (200 areas of 21 bytes plus the outer element), so a failure
    // comes from the fault and not from the bulletin.
    const QByteArray bulletin = "<documento>" + QByteArray("<area codice=\"ITA1\"/>").repeated(200) + "</documento>";
    server.route(QStringLiteral("/allerta.xml"), [bulletin](const HttpRequest &) { return HttpResponse::xml(bulletin); });
    // Set before the server listens, so the first request already meets it.
    server.setFault(QStringLiteral("/allerta.xml"), fault);
    QVERIFY(server.listen());
    QNetworkAccessManager network;
    RequestOptions options;
    options.decode = RequestOptions::Decode::Xml;
    Request *request = Request::get(&network, QUrl(server.baseUrl() + QStringLiteral("/allerta.xml")), options, &network);
    QSignalSpy finished(request, &Request::finished);
    QVERIFY(finished.wait());
    // Checked before the error is read, so that a fault that had no effect fails here and not as a
    // wrong text.
    QVERIFY(!request->ok());
    QCOMPARE(BulletinFault::eventType(request->error()), eventType);
    QCOMPARE(BulletinFault::faultCode(request->error()), faultCode);
}

QTEST_GUILESS_MAIN(TestBulletinFault)
#include "tst_bulletin_fault.moc"
