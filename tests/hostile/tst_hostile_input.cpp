// Outside input shaped to hurt: deep nesting, pictures from elsewhere.
#include "core/SoapDescription.h"
#include "domain/AlertFeed.h"
#include "domain/LayerConfiguration.h"
#include "tools/RichTextPictures.h"

#include <QElapsedTimer>

#include <QtTest>

namespace {

// Wraps the inner part in the given number of <x> elements; a depth of 2 gives
// open<x><x>inner</x></x>close. Elements in the other three arguments add to the total, so the
// document is a little deeper than the number passed.
QByteArray nested(const QByteArray &open, const QByteArray &inner, const QByteArray &close, int depth)
{
    return open + QByteArray("<x>").repeated(depth) + inner + QByteArray("</x>").repeated(depth) + close;
}

const QUrl Server(QStringLiteral("http://contenuti.allodra.example"));

// A service description whose one operation's input declares `depth` nested elements.
QByteArray nestedDescription(int depth)
{
    const QByteArray level = "<s:element name=\"a\"><s:complexType><s:sequence>";
    const QByteArray close = "</s:sequence></s:complexType></s:element>";
    return "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
           "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
           " xmlns:s=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"urn:p\" targetNamespace=\"urn:p\"><wsdl:types>"
           "<s:schema targetNamespace=\"urn:p\"><s:element name=\"op\"><s:complexType><s:sequence>"
           + level.repeated(depth) + close.repeated(depth)
           + "</s:sequence></s:complexType></s:element></s:schema></wsdl:types>"
             "<wsdl:message name=\"opIn\"><wsdl:part name=\"parameters\" element=\"tns:op\"/></wsdl:message>"
             "<wsdl:portType name=\"P\"><wsdl:operation name=\"op\"><wsdl:input "
             "message=\"tns:opIn\"/></wsdl:operation></wsdl:portType>"
             "<wsdl:binding name=\"B\" type=\"tns:P\"><soap:binding transport=\"http://schemas.xmlsoap.org/soap/http\"/>"
             "<wsdl:operation name=\"op\"><soap:operation soapAction=\"urn:p/op\"/></wsdl:operation></wsdl:binding>"
             "<wsdl:service name=\"S\"><wsdl:port name=\"SP\" binding=\"tns:B\"><soap:address location=\"/s\"/></wsdl:port>"
             "</wsdl:service></wsdl:definitions>";
}

} // namespace

// The parsers and the picture filter are called directly on built input, with no window or server.
// Bulletins and configurations are refused beyond 64 levels; the service description is read at
// any depth tried here, so its test watches the time instead.
class TestHostileInput : public QObject
{
    Q_OBJECT
private slots:
    void deepBulletinIsRefusedWithTheXmlBox();
    void deepConfigurationIsRefused();
    void nestingTheFormatsUseStillReads();
    void deepServiceDescriptionReadsInLinearTime();
    void picturesOnlyFromTheContentServer_data();
    void picturesOnlyFromTheContentServer();
};

void TestHostileInput::deepBulletinIsRefusedWithTheXmlBox()
{
    // 40,000 levels took seconds in the DOM parser; now a linear scan refuses them.
    const QByteArray xml = nested("<documento>", "", "</documento>", 40000);
    const AlertFeed::Outcome outcome = AlertFeed::process(xml, QStringLiteral("ITA1"), {});
    QVERIFY(!outcome.ok());
    QVERIFY(outcome.error.startsWith(QStringLiteral("Bollettino non leggibile: elementi annidati oltre 64 livelli")));
    // The refusal comes before any content is taken over, so not even the dates count as read.
    QVERIFY(!outcome.datesRead);
}

void TestHostileInput::deepConfigurationIsRefused()
{
    LayerConfiguration c;
    QString error;
    QVERIFY(
        !LayerConfiguration::parse(nested("<configuration><layers>", "<layer/>", "</layers></configuration>", 200), &c, &error));
    QVERIFY2(error.startsWith(QStringLiteral("elementi annidati oltre 64 livelli")), qPrintable(error));
}

void TestHostileInput::nestingTheFormatsUseStillReads()
{
    // A layer a few groups down still counts, as the format allows.
    LayerConfiguration c;
    QString error;
    QVERIFY2(LayerConfiguration::parse(nested("<configuration><layers>", "<layer><url>u</url></layer>",
                                              "</layers></configuration>", 20),
                                       &c, &error),
             qPrintable(error));
    QCOMPARE(c.layers.size(), 1);
    QCOMPARE(c.layers.first().url, QStringLiteral("u"));
}

void TestHostileInput::deepServiceDescriptionReadsInLinearTime()
{
    // Every schema element used to look for its top-level element down the whole stack: 10,000
    // levels (900 KB) took 18 s on the UI thread, 40,000 over four minutes.
    const QByteArray wsdl = nestedDescription(10000);
    // Built before the clock starts, so that only the parsing is timed.
    QElapsedTimer clock;
    clock.start();
    QString error;
    const std::optional<SoapDescription> d = SoapDescription::parse(wsdl, QUrl(QStringLiteral("http://h/p.asmx")), &error);
    const qint64 ms = clock.elapsed();
    QVERIFY2(d, qPrintable(error));
    // The bound leaves a slow machine room, yet is a sixth of the 18 s that the search down the
    // stack took at this depth.
    QVERIFY2(ms < 3000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    QCOMPARE(d->operations.size(), 1);
    // Each nested element counts as a parameter and the enclosing op does not, so the speed was
    // not gained by skipping levels.
    QCOMPARE(d->operations.first().parameters.size(), 10000);
}

void TestHostileInput::picturesOnlyFromTheContentServer_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    const QString kept = QStringLiteral("<img src=\"http://contenuti.allodra.example/f/a.png\">");
    QTest::newRow("own host") << QStringLiteral("a<img src='http://contenuti.allodra.example/f/a.png'>b")
                              << QStringLiteral("a") + kept + QStringLiteral("b");
    QTest::newRow("own host, capitals, size kept")
        << QStringLiteral("<IMG SRC=\"HTTP://CONTENUTI.allodra.example:80/a.png\" width=\"40\" height=\"30px\" onload=x>")
        << QStringLiteral("<img src=\"http://contenuti.allodra.example:80/a.png\" width=\"40\">");
    QTest::newRow("other host") << QStringLiteral("a<img src=\"http://tracker.example/p.gif\">b") << QStringLiteral("ab");
    QTest::newRow("user info before the other host")
        << QStringLiteral("<img src=\"http://contenuti.allodra.example@tracker.example/p.gif\">") << QString();
    QTest::newRow("relative") << QStringLiteral("<img src=\"p.gif\">") << QString();
    QTest::newRow("scheme-relative") << QStringLiteral("<img src=//tracker.example/p.gif>") << QString();
    QTest::newRow("file") << QStringLiteral("<img src=\"file:///etc/passwd\">") << QString();
    QTest::newRow("two sources") << QStringLiteral(
        "<img src=\"http://contenuti.allodra.example/a.png\" src=\"http://tracker.example/\">")
                                 << QString();
    QTest::newRow("entity in the address") << QStringLiteral("<img src=\"http&#58;//tracker.example/p.gif\">") << QString();
    QTest::newRow("entity in the tag name") << QStringLiteral("<i&#109;g src=\"http://tracker.example/p.gif\">") << QString();
    QTest::newRow("space before the name") << QStringLiteral("< img src=\"http://tracker.example/p.gif\">") << QString();
    QTest::newRow("quoted '>' inside") << QStringLiteral("<img alt='>' src=\"http://tracker.example/p.gif\">x")
                                       << QStringLiteral("x");
    QTest::newRow("unterminated") << QStringLiteral("ok<img src=\"http://tracker.example/p.gif") << QStringLiteral("ok");
    // The rich-text parser reads the title as one value; a '<' in it can start nothing.
    QTest::newRow("inside another tag's attribute")
        << QStringLiteral("<p title=\"<img src=http://tracker.example/p.gif>\">t</p>")
        << QStringLiteral("<p title=\"&lt;img src=http://tracker.example/p.gif&gt;\">t</p>");
    QTest::newRow("text and other tags pass")
        << QStringLiteral("<p><b>Allerta</b> 3 &lt; 4</p>") << QStringLiteral("<p><b>Allerta</b> 3 &lt; 4</p>");
    // "< 4</p>" is one tag to the rich-text reader as well: written again, it holds no other.
    QTest::newRow("a bare '<' in the text") << QStringLiteral("<p><b>Allerta</b> 3 < 4</p>ok")
                                            << QStringLiteral("<p><b>Allerta</b> 3 <4>ok");
    QTest::newRow("other port") << QStringLiteral("<img src=\"http://contenuti.allodra.example:8080/a.png\">") << QString();
    QTest::newRow("other scheme") << QStringLiteral("<img src=\"https://contenuti.allodra.example/a.png\">") << QString();
    // A reader that ends a quoted value at either quote sees "http://tracker.example:80".
    QTest::newRow("quote in the user info") << QStringLiteral(
        "<img src=\"http://tracker.example:80'@contenuti.allodra.example/x.png\">")
                                            << QString();
    QTest::newRow("quote in the path is encoded")
        << QStringLiteral("<img src=\"http://contenuti.allodra.example/a'b.png?x=1&amp;y=2\">")
        << QStringLiteral("<img src=\"http://contenuti.allodra.example/a%27b.png?x=1&amp;y=2\">");
    QTest::newRow("table and cell backgrounds")
        << QStringLiteral("<table background=\"http://tracker.example/t.gif\" border=1><tr><td "
                          "BACKGROUND='http://contenuti.allodra.example/c.png' title=\"a'b\">x</td></tr></table>")
        << QStringLiteral("<table border=\"1\"><tr><td background=\"http://contenuti.allodra.example/c.png\" "
                          "title=\"a&#39;b\">x</td></tr></table>");
    QTest::newRow("background in a style") << QStringLiteral(
        "<div style=\"background-image: url('http://tracker.example/b.gif'); color: red\">x</div>")
                                           << QStringLiteral("<div>x</div>");
    QTest::newRow("style on the server kept")
        << QStringLiteral("<p style=\"background:URL( http://contenuti.allodra.example/b.png ) ; color:red\">x</p>")
        << QStringLiteral("<p style=\"background:URL( http://contenuti.allodra.example/b.png ) ; color:red\">x</p>");
    QTest::newRow("escape in a style") << QStringLiteral("<p style=\"background:\\75rl(http://tracker.example/b.gif)\">x</p>")
                                       << QStringLiteral("<p>x</p>");
    QTest::newRow("entity in an attribute name")
        << QStringLiteral("<td b&#97;ckground=\"http://tracker.example/b.gif\">x</td>") << QStringLiteral("<td>x</td>");
    QTest::newRow("style block elsewhere") << QStringLiteral(
        "a<style>body { background: url(http://tracker.example/b.gif) }</style>b")
                                           << QStringLiteral("ab");
    QTest::newRow("style block without references")
        << QStringLiteral("<style>p { color: red }</style>b") << QStringLiteral("<style>p { color: red }</style>b");
    QTest::newRow("imported style sheet") << QStringLiteral("<style>@import \"http://tracker.example/s.css\";</style>")
                                          << QString();
    // A close tag that another reader may not take as one: the block's text after it is checked.
    QTest::newRow("style block with an odd close")
        << QStringLiteral("<style></style&>p { background: url(http://tracker.example/b.gif) }")
        << QStringLiteral("<style></style>p { background: url(http://tracker.example/b.gif) }");
    QTest::newRow("linked style sheet") << QStringLiteral(
        "<link rel=stylesheet type=\"text/css\" href=\"http://tracker.example/s.css\">x")
                                        << QStringLiteral("x");
    QTest::newRow("comment") << QStringLiteral("a<!-- x=\"--><img src=http://tracker.example/p.gif>\" -->b")
                             << QStringLiteral("a\" -->b");
    QTest::newRow("many '<' and no '>'") << QStringLiteral("a <b <img src=http://tracker.example/p.gif")
                                         << QStringLiteral("a <b>");
}

void TestHostileInput::picturesOnlyFromTheContentServer()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QCOMPARE(RichTextPictures::keepFromServer(html, Server), shown);
}

QTEST_GUILESS_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
