// Parse time of each outside-input parser at a size and at eight times that size: the ratio
// should stay within 10 (linear work gives about 8). Shapes are the hostile ones (deep nesting,
// many '<' without '>', unclosed quotes) beside plain large inputs; sizes start beyond the
// processor caches, so that the ratio shows the work and not where the bytes fit.
#include "BenchData.h"

#include "core/Payload.h"
#include "core/Settings.h"
#include "core/SoapClient.h"
#include "core/SoapDescription.h"
#include "domain/AlertFeed.h"
#include "domain/LayerConfiguration.h"
#include "domain/NewsContent.h"
#include "domain/PlaceDetails.h"
#include "map/FeatureSet.h"
#include "screens/search/ComuneCard.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

// The time of one run, the mean of as many runs as fill 30 ms.
double msPerRun(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    int runs = 0;
    // The test comes after the work, so there is at least one run and the division below never
    // meets zero: a parse of 50 ms is simply timed once.
    do {
        work();
        ++runs;
    } while (t.nsecsElapsed() < 30'000'000);
    return double(t.nsecsElapsed()) / 1e6 / runs;
}

QString only; // the rows whose name holds this text, all when empty

// Builds one row of the table and tells whether its ratio is within the limit. `n` counts repeats
// of a shape, not bytes, so each row picks its own to reach a useful size.
bool report(const char *name, const std::function<QByteArray(int)> &input, const std::function<void(const QByteArray &)> &parse,
            int n)
{
    // A row left out counts as passed, so that filtering by name does not change the exit status.
    if (!QString::fromLatin1(name).contains(only))
        return true;
    // Both inputs are built once, outside the timed work. Fixed wrapping such as an envelope is
    // not multiplied, so the large one can be slightly under eight times the bytes.
    const QByteArray small = input(n), large = input(8 * n);
    // The two sizes take turns, and the fastest round of each counts: the machine is shared,
    // and a load that comes and goes should not land on one size only.
    double a = 1e300, b = 1e300;
    // Seven rounds of two sizes at 30 ms or more each: a row takes at least 420 ms.
    for (int round = 0; round < 7; ++round) {
        a = std::min(a, msPerRun([&] { parse(small); }));
        b = std::min(b, msPerRun([&] { parse(large); }));
    }
    // Linear work gives about 8 and quadratic work about 64, so the limit of 10 leaves room for
    // noise and still tells them apart.
    const double ratio = b / a;
    std::printf("%-34s %9.1f KB %10.3f ms   %9.1f KB %10.3f ms   x%5.2f %s\n", name, small.size() / 1024.0, a,
                large.size() / 1024.0, b, ratio, ratio <= 10 ? "ok" : "OVER 10");
    return ratio <= 10;
}

// `inner` goes in unescaped, so that a row can pass elements as well as text; it has to be well
// formed itself or the whole envelope is not.
QByteArray envelope(const QByteArray &inner)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r><v>" + inner
           + "</v></r></soap:Body></soap:Envelope>";
}

// Each operation appears in four sections tied together by name: for i = 3, element op3, message
// op3In that points to it, port operation op3 that takes op3In, and binding operation op3 with its
// action. A parser that walked a whole section for every reference would show up as quadratic.
QByteArray wsdl(int operations)
{
    QByteArray schema, messages, portType, binding;
    for (int i = 0; i < operations; ++i) {
        const QByteArray op = "op" + QByteArray::number(i);
        schema += "<s:element name=\"" + op
                  + "\"><s:complexType><s:sequence><s:element name=\"a\"/><s:element name=\"b\"/>"
                    "</s:sequence></s:complexType></s:element>";
        messages +=
            "<wsdl:message name=\"" + op + "In\"><wsdl:part name=\"parameters\" element=\"tns:" + op + "\"/></wsdl:message>";
        portType += "<wsdl:operation name=\"" + op + "\"><wsdl:input message=\"tns:" + op + "In\"/></wsdl:operation>";
        binding += "<wsdl:operation name=\"" + op + "\"><soap:operation soapAction=\"urn:p/" + op + "\"/></wsdl:operation>";
    }
    return "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
           "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
           " xmlns:s=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"urn:p\" targetNamespace=\"urn:p\"><wsdl:types>"
           "<s:schema targetNamespace=\"urn:p\">"
           + schema + "</s:schema></wsdl:types>" + messages + "<wsdl:portType name=\"P\">" + portType
           + "</wsdl:portType><wsdl:binding name=\"B\" type=\"tns:P\">"
             "<soap:binding transport=\"http://schemas.xmlsoap.org/soap/http\"/>"
           + binding
           + "</wsdl:binding><wsdl:service name=\"S\"><wsdl:port name=\"SP\" binding=\"tns:B\"><soap:address location=\"/s\"/>"
             "</wsdl:port></wsdl:service></wsdl:definitions>";
}

// One feature with `names` attributes of names of their own.
QByteArray manyNames(int names)
{
    QByteArray attributes;
    // The comma goes before every name but the first, which keeps the JSON valid: two names give
    // "F0":0,"F1":1. As no name repeats, a linear search among the names already seen would cost
    // more with each one.
    for (int i = 0; i < names; ++i)
        attributes += (i ? ",\"F" : "\"F") + QByteArray::number(i) + "\":" + QByteArray::number(i);
    return R"({"features":[{"attributes":{)" + attributes + R"(},"geometry":{"x":1,"y":2}}]})";
}

// The text under test goes into two fields, so a parser that reads both handles twice the bytes
// the table prints; the other fields stay fixed.
QJsonObject item(const QString &description)
{
    return {{"status", "OK"},
            {"title", "Piazza"},
            {"description", description},
            {"field_infoprotcivile", description},
            {"field_video", "abc"},
            {"field_foto", "http://127.0.0.1:18080/Nodaris/a.png"}};
}

} // namespace

int main(int argc, char **argv)
{
    // By default the C library hands large blocks back to the system at once, so every run of a
    // large input pays for fresh zeroed pages, a step of about x2 somewhere past 400 KB that is
    // the allocator's, not the parser's. Kept blocks make the ratio the parsers' own.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    // This one covers free memory at the top of the heap, which would otherwise be given back
    // between runs and faulted in again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QCoreApplication app(argc, argv);
    // value(1) gives an empty string when there is no argument, where indexing the list would
    // fail. It must be set before the first report().
    only = app.arguments().value(1);
    const QUrl server(QStringLiteral("http://127.0.0.1:18080"));
    const QUrl folder(QStringLiteral("http://127.0.0.1:18080/Nodaris/"));
    const Settings settings = Settings::defaults();
    // This conversion runs inside the timed work; it is linear, so it does not push a ratio up.
    const auto text = [](const QByteArray &b) { return QString::fromUtf8(b); };
    const auto pictures = [&](const QByteArray &b) { (void)RichTextPictures::keepFromServer(text(b), server); };
    const auto soap = [](const QByteArray &b) { (void)SoapClient::readAnswer(b); };
    bool ok = true;

    std::printf("%-34s %13s %13s   %13s %13s   %s\n", "parser, input", "size", "time", "x8 size", "time", "ratio");
    // `ok &=` evaluates its right side even after a failure, so the later rows still run. The
    // closing tags balance the opening ones, so no mismatch ends the reading early; depth goes
    // from 7500 to 60000.
    ok &= report(
        "SOAP answer, nested", [](int n) { return envelope(QByteArray("<x>").repeated(n) + QByteArray("</x>").repeated(n)); },
        soap, 7500);
    ok &= report(
        "SOAP answer, long result", [](int n) { return envelope(QByteArray("ciao &amp; ").repeated(n)); }, soap, 8000);
    ok &= report(
        "SOAP answer, many elements", [](int n) { return envelope(QByteArray("<x>t</x>").repeated(n)); }, soap, 8000);
    ok &= report(
        "WSDL, many operations", wsdl,
        [](const QByteArray &b) {
            QString e;
            (void)SoapDescription::parse(b, QUrl(QStringLiteral("http://h/s.asmx")), &e);
        },
        200);
    // With no '>' anywhere, a reader that searched to the end from each '<' would take some 1.5
    // thousand million steps over these 96000 bytes.
    ok &= report(
        "tag reader, '<' without '>'", [](int n) { return QByteArray("<a ").repeated(n); }, pictures, 32000);
    // Each quote can pair with the next repeat's, and still no '>' follows; 16000 repeats of 6
    // bytes match the size of the row above.
    ok &= report(
        "tag reader, unclosed quotes", [](int n) { return QByteArray("<a b='").repeated(n); }, pictures, 16000);
    // One single tag: a reader that started afresh at every '<' would scan to the closing quote
    // 32000 times.
    ok &= report(
        "tag reader, '<' inside a value", [](int n) { return "<p title=\"" + QByteArray("<i ").repeated(n) + "\">"; }, pictures,
        32000);
    ok &= report(
        "tag reader, pictures and styles",
        [](int n) {
            // Three places for a picture in each repeat, two on the server given to `pictures` and
            // one on another host.
            return QByteArray("<p style=\"background:url(http://127.0.0.1:18080/b.png)\">t <img src=\"http://x.example/a.png\">"
                              "<td background='http://127.0.0.1:18080/c.png'>&amp;</td></p>")
                .repeated(n);
        },
        pictures, 2000);
    // A decoder looking ahead for ';' from each '&' would run to the end of the value every time.
    ok &= report(
        "tag reader, entities without ';'", [](int n) { return "<img src=\"" + QByteArray("&a").repeated(n) + "\">"; }, pictures,
        32000);
    // Mixes text escaped twice with named and numeric entities: one decoding turns &amp;lt; into
    // &lt;, a second into '<'.
    ok &= report(
        "text clean-up", [](int n) { return QByteArray("&amp;lt;p&amp;gt;Citt&agrave; &#233; ").repeated(n); },
        [](const QByteArray &b) { (void)ConvertSpecialString::replace(QString::fromUtf8(b)); }, 8000);
    ok &= report(
        "bulletin, nested",
        [](int n) { return "<documento>" + QByteArray("<x>").repeated(n) + QByteArray("</x>").repeated(n) + "</documento>"; },
        [](const QByteArray &b) { (void)AlertFeed::process(b, QStringLiteral("ITA1"), {}); }, 7500);
    ok &= report(
        "layer configuration, nested",
        [](int n) { return "<config>" + QByteArray("<x>").repeated(n) + QByteArray("</x>").repeated(n) + "</config>"; },
        [](const QByteArray &b) {
            LayerConfiguration c;
            QString e;
            (void)LayerConfiguration::parse(b, &c, &e);
        },
        7500);
    ok &= report(
        "news", [](int n) { return QByteArray("&amp;lt;b&amp;gt;x&amp;lt;/b&amp;gt; <img src=x> ").repeated(n); },
        [&](const QByteArray &b) { (void)NewsContent::show(item(text(b)), settings); }, 4000);
    // The tags appear only once the entities are decoded: each repeat becomes an unfinished a tag,
    // then an img whose quote is left open.
    ok &= report(
        "place description", [](int n) { return QByteArray("&lt;a &lt;img src=&quot;x ").repeated(n); },
        [&](const QByteArray &b) { (void)PlaceDetails::show(QStringLiteral("AreaDiAttesa"), item(text(b)), folder, true); },
        4000);
    ok &= report(
        "municipality card", [](int n) { return QByteArray("&lt;td background=x&gt;&lt;a ").repeated(n); },
        [&](const QByteArray &b) { (void)ComuneCard::fromItem(item(text(b)), folder, server); }, 4000);
    ok &= report(
        "payload", [](int n) { return QByteArray("campo%").repeated(n); },
        [](const QByteArray &b) { (void)Payload::split(QString::fromUtf8(b)); }, 16000);
    // The set is made and destroyed within each run, so freeing it is timed too. The result is
    // dropped: a row judges time only, whether the input is accepted or refused.
    const auto features = [](const QByteArray &b) {
        FeatureSet set;
        QString e;
        (void)FeatureSet::parse(b, &set, &e);
    };
    ok &= report("feature answer, points", resourceAnswer, features, 2000);
    // Only the number of rings grows, from 20 to 160; each keeps its 1000 vertices.
    ok &= report(
        "feature answer, polygons", [](int n) { return municipalityAnswer(n, 1000); }, features, 20);
    // All the names sit in one feature, 4000 and then 32000 of them, while the rows above repeat
    // the same few names in every feature.
    ok &= report("feature answer, many names", manyNames, features, 4000);
    ok &= report(
        "feature answer, nested",
        [](int n) {
            return R"({"features":[{"attributes":{"A":)" + QByteArray("[").repeated(n) + QByteArray("]").repeated(n) + "}}]}";
        },
        features, 7500);
    std::printf(ok ? "every ratio within 10\n" : "some ratio over 10\n");
    // The exit status carries the verdict, so a script need not read the table.
    return ok ? 0 : 1;
}
