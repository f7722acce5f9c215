// Feature answers read in one pass against the same bytes read through the JSON document, as
// the app's requests decode them: the same outcome and the same features, for plain answers,
// odd but valid ones, and hostile ones. The plain ones must take the one-pass reader.
#include "map/FeatureSet.h"
#include "map/FeatureStream.h"
#include "map/MapServiceLayer.h"
#include "map/ServiceError.h"
#include "net/Request.h"
#include "support/ReplayNetwork.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Everything FeatureSet holds, as text.
QByteArray digest(const FeatureSet &set)
{
    // QJsonObject keeps its keys sorted, so two sets that hold the same aliases or attributes in a
    // different order give the same bytes.
    QJsonObject aliases;
    for (auto it = set.fieldAliases.cbegin(); it != set.fieldAliases.cend(); ++it)
        aliases.insert(it.key(), it.value());
    // An array, in contrast to the objects around it, keeps its order: features that are the same
    // but swapped make the digests differ.
    QJsonArray features;
    for (const Feature &f : set.features) {
        QJsonObject attributes;
        if (const AttributeNames *names = f.attributes.names()) {
            for (const QString &name : names->names()) {
                const QJsonValue v = f.attributes.value(name);
                // A name without a value in this feature is left out, whereas a JSON null is
                // written, so absent and null stay distinct. The type number goes in beside the
                // value.
                if (!v.isUndefined())
                    attributes.insert(name, QJsonArray{int(v.type()), v});
            }
        }
        // The type is written next to the coordinates, so a geometry read as the wrong kind shows
        // even if its JSON looks alike.
        features.append(
            QJsonObject{{"attributes", attributes}, {"type", int(f.geometry.type)}, {"geometry", f.geometry.toJson()}});
    }
    const QJsonObject o{{"displayFieldName", set.displayFieldName},
                        {"geometryType", set.geometryType},
                        {"aliases", aliases},
                        {"wkid", set.wkid},
                        {"features", features}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The reference the other readers are measured against. Bytes that are no JSON, a root that is no
// object and a service's error object all give false, and *out is then left untouched.
bool throughDocument(const QByteArray &bytes, FeatureSet *out)
{
    QJsonValue decoded;
    QJsonObject json;
    if (!Request::decodeJson(bytes, &decoded) || !ServiceError::checkObject(decoded, &json, nullptr))
        return false;
    *out = FeatureSet::fromJson(json);
    return true;
}

// The brackets sit inside four levels of their own: the root object, the features array, the
// feature and its attributes. The real nesting is therefore depth + 4, for example 44 for
// nested(40).
QByteArray nested(int depth)
{
    return R"({"features":[{"attributes":{"A":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}}]}";
}

} // namespace

// One test compares the readers directly on bytes; the other sends the same kind of bodies through
// ServiceRequest, where the failure kind and text count too.
class TestFeatureStream : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheDocument_data();
    void sameAsTheDocument();
    void rawRequestFailsAsTheJsonOne_data();
    void rawRequestFailsAsTheJsonOne();
};

// The rows come in two groups: answers the one-pass reader must take, then answers it must
// decline. Declining does not mean invalid, since the document may still accept such bytes;
// sameAsTheDocument() works that out for itself.
void TestFeatureStream::sameAsTheDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("streamed"); // read in one pass, not through the document

    // Holds an attribute of every JSON type, escapes in a string, and a coordinate that needs the
    // full precision of a double. The second feature lists its names in another order, lacks
    // several, and brings its own spatial reference.
    const QByteArray point = R"({"displayFieldName":"Nome","fieldAliases":{"Nome":"Nome","N":"Numero"},
        "geometryType":"esriGeometryPoint","spatialReference":{"wkid":4326},
        "features":[{"attributes":{"Nome":"Piazza \u00e8 \"bella\"","N":12,"V":true,"Z":null,"O":{"a":[1]},"L":[1,2]},
                     "geometry":{"x":9.123456789012345,"y":44.5}},
                    {"attributes":{"N":0,"Nome":"Seconda"},"geometry":{"x":9,"y":44,"spatialReference":{"wkid":102100}}}]})";
    QTest::newRow("points") << point << true;
    // Includes a polygon with a second ring and an empty path, which must come out the same as
    // through the document.
    QTest::newRow("polygon, polyline, multipoint") << QByteArray(R"({"features":[
        {"attributes":{"A":1},"geometry":{"rings":[[[0,0],[1,0],[1,1],[0,0]],[[0.25,0.25],[0.5,0.25],[0.25,0.5]]]}},
        {"attributes":{"A":2},"geometry":{"paths":[[[0,0],[1,1]],[]]}},
        {"attributes":{"A":3},"geometry":{"points":[[1,2],[3,4]]}}],"spatialReference":{"wkid":102100}})")
                                                   << true;
    // A reader going forward has both geometries behind it before it learns of 4326, and the
    // second names 3857 itself. The outcome must not depend on the order of the keys.
    QTest::newRow("reference after the features") << QByteArray(R"({"features":[{"geometry":{"x":1,"y":2}},
        {"geometry":{"spatialReference":{"wkid":3857},"x":1,"y":2}}],"spatialReference":{"wkid":4326}})")
                                                  << true;
    // QJsonObject keeps the last of repeated keys. The second features array replaces the first,
    // attributes ends as K = 3, and the unusable x "no" gives way to 5.
    QTest::newRow("repeated keys: the last counts") << QByteArray(R"({"displayFieldName":"A","displayFieldName":"B",
        "features":[{"geometry":{"x":1,"y":1}}],"features":[{"attributes":{"K":1,"K":"due"},"attributes":{"K":3},
        "geometry":{"x":"no","x":5,"y":6,"rings":[[[0,0]]],"rings":[[[1,1],[2,2]]]}}]})")
                                                    << true;
    // All of it is valid JSON with values of an unexpected type. The reader must not decline it,
    // but fall back to the same defaults as the document.
    QTest::newRow("wrong types") << QByteArray(R"({"displayFieldName":7,"fieldAliases":{"A":1,"B":[2]},
        "spatialReference":{"wkid":4326.5},"features":[3,[4],{"attributes":[1],"geometry":"x"},
        {"attributes":{"A":1},"geometry":{"x":"1","y":2}},{"geometry":{"x":1,"y":"2","spatialReference":{"wkid":"4326"}}},
        {"geometry":{"points":5}},{"geometry":{"rings":[7,{"a":1},[[1],[1,2,3],[[1],2],"p",{"b":2}]]}},
        {"geometry":{"paths":{"a":1}}},{"geometry":{}}]})")
                                 << true;
    QTest::newRow("features not an array") << QByteArray(R"({"features":{"attributes":{}}})") << true;
    // Only an error that is an object marks a refusal. Here it is a text, so the answer still
    // counts; compare the "error object" row below.
    QTest::newRow("error text, not an object") << QByteArray(R"({"error":"busy","features":[]})") << true;
    // Integers beyond 64 bits, negative zero, the smallest and largest doubles, and a zero with a
    // huge negative exponent. 2147483648 is one more than a 32-bit int holds, and it is also used
    // as the wkid.
    QTest::newRow("numbers") << QByteArray(R"({"features":[{"attributes":{"A":12345678901234567890,"B":-0,"C":-0.0,
        "D":1e308,"E":4.9e-324,"F":-9223372036854775808,"G":0.1,"H":1E5,"I":123456789012345678901234567890e-20,
        "J":0e-999,"K":2147483648},"geometry":{"x":-0,"y":1.7976931348623157e308}}],"spatialReference":{"wkid":2147483648}})")
                             << true;
    QTest::newRow("escaped names and NUL") << QByteArray(
        R"({"features":[{"attributes":{"\u0041":1,"A":2,"\u00e8":"a\u0000b"}}]})")
                                           << true;
    QTest::newRow("nesting the reader takes") << nested(40) << true;

    QTest::newRow("error object") << QByteArray(R"({"error":{"code":400,"message":"Unable","details":["Invalid field"]}})")
                                  << false;
    QTest::newRow("truncated") << QByteArray(R"({"features":[{"attr)") << false;
    QTest::newRow("not an object") << QByteArray("[1,2]") << false;
    QTest::newRow("bare null") << QByteArray("null") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("garbage after") << QByteArray(R"({"features":[]} x)") << false;
    // The length is given because the constructor would otherwise stop at the NUL: 15 bytes of
    // JSON, the NUL and the x make 17.
    QTest::newRow("NUL then garbage") << QByteArray("{\"features\":[]}\0x", 17) << false;
    // With the four outer levels this makes 1034, above the 1024 levels that Qt's JSON parser
    // accepts, so the document fails as well.
    QTest::newRow("deep nesting") << nested(1030) << false;
    // 504 levels are within the limit of the document but more than the reader takes.
    // FeatureSet::parse must then still succeed, by way of the document.
    QTest::newRow("nesting the document still takes") << nested(500) << false;
    // 1e400 is beyond the range of a double, and 1e-400 in the next row is below its smallest
    // nonzero value.
    QTest::newRow("huge number") << QByteArray(R"({"features":[{"attributes":{"A":1e400}}]})") << false;
    QTest::newRow("number too small") << QByteArray(R"({"features":[{"attributes":{"A":1e-400}}]})") << false;
    QTest::newRow("number without fraction") << QByteArray(R"({"features":[{"attributes":{"A":1.}}]})") << false;
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{\"features\":[]}") << false;
    QTest::newRow("control character") << QByteArray("{\"features\":[{\"attributes\":{\"A\":\"a\x01\"}}]}") << false;
    // Half of a surrogate pair is not a character, in a value here and in a name as well in the
    // next row.
    QTest::newRow("lone high surrogate") << QByteArray(R"({"features":[{"attributes":{"A":"\ud800"}}]})") << false;
    QTest::newRow("lone low surrogate") << QByteArray(R"({"features":[{"attributes":{"\udc00":"\udc01"}}]})") << false;
    QTest::newRow("invalid UTF-8") << QByteArray("{\"features\":[{\"attributes\":{\"A\":\"\xff\"}}]}") << false;
}

// Reads the same bytes three ways: through the document, with the one-pass reader alone, and with
// FeatureSet::parse, the call that has to agree with the document in every row.
void TestFeatureStream::sameAsTheDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, streamed);
    FeatureSet expected;
    const bool documentOk = throughDocument(bytes, &expected);
    FeatureSet oneshot;
    // false says that the reader declined the bytes. This pins which path is taken; the other
    // checks pin the result.
    QCOMPARE(FeatureStream::read(bytes, &oneshot), streamed);
    FeatureSet parsed;
    QString error;
    QCOMPARE(FeatureSet::parse(bytes, &parsed, &error), documentOk);
    // The error text has to be set exactly when parsing fails, so callers may go by either.
    QCOMPARE(error.isEmpty(), documentOk);
    if (documentOk)
        QCOMPARE(digest(parsed), digest(expected));
    // Compared only when read() succeeded, since nothing is asked of the set after a declined
    // read.
    if (streamed)
        QCOMPARE(digest(oneshot), digest(expected));
}

// Most rows fail with status 200, so the fault lies in the body. In the last one the body is a
// valid answer and only the status 500 makes it fail.
void TestFeatureStream::rawRequestFailsAsTheJsonOne_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("features") << QByteArray(R"({"features":[{"attributes":{"A":1},"geometry":{"x":1,"y":2}}]})") << 200;
    QTest::newRow("error object") << QByteArray(R"({"error":{"code":400,"message":"Unable","details":["Invalid field"]}})")
                                  << 200;
    QTest::newRow("truncated") << QByteArray(R"({"features":[{"attr)") << 200;
    QTest::newRow("not an object") << QByteArray("[1,2]") << 200;
    QTest::newRow("empty") << QByteArray() << 200;
    QTest::newRow("http error") << QByteArray(R"({"features":[]})") << 500;
}

// The queries that read their answer's bytes fail as the decoded ones did: same kind (a refused
// spatial query is told by Undecodable), same text, and the same features when they succeed.
// (The HTTP status of an undecodable answer is always the answer's; no map query reads it.)
void TestFeatureStream::rawRequestFailsAsTheJsonOne()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    ReplayNetwork network;
    const QUrl url(QStringLiteral("http://s/MapServer/0/query?f=json"));
    // Queued twice because two requests are sent, one per way of reading, and each must receive
    // the same answer.
    for (int i = 0; i < 2; ++i)
        network.enqueue(QStringLiteral("query"),
                        status == 200 ? ReplayNetwork::Answer::json(body) : ReplayNetwork::Answer::httpError(status, body));
    struct Outcome
    {
        bool done = false, ok = false;
        RequestError error;
        FeatureSet features;
    };
    Outcome json, raw;
    auto *decoded = new ServiceRequest(&network, url, &network);
    connect(decoded, &ServiceRequest::finished, this, [&json, decoded] {
        // The features are decoded even when the request failed. That does no harm, as they are
        // compared only if it succeeded.
        json = {true, decoded->ok(), decoded->error(), FeatureSet::fromJson(decoded->json())};
    });
    // Body::Raw leaves the body as bytes. Decoding, and with it the detection of an error object,
    // happens in features(), which therefore reports the result and the error together.
    auto *bytes = new ServiceRequest(&network, url, &network, ServiceRequest::Body::Raw);
    connect(bytes, &ServiceRequest::finished, this, [&raw, bytes] {
        raw.done = true;
        raw.ok = bytes->features(&raw.features, &raw.error);
    });
    // Waits for both outcomes in one condition, because the order in which the two requests finish
    // does not matter.
    QTRY_VERIFY(json.done && raw.done);

    QCOMPARE(raw.ok, json.ok);
    QCOMPARE(int(raw.error.kind), int(json.error.kind));
    QCOMPARE(raw.error.text, json.error.text);
    if (json.ok)
        QCOMPARE(digest(raw.features), digest(json.features));
}

// No window is needed, but the replayed answers need an event loop, which the QCoreApplication of
// this macro provides.
QTEST_GUILESS_MAIN(TestFeatureStream)
#include "tst_feature_stream.moc"
