/*
 * Reads a feature query's answer in one pass over its bytes, without building a JSON document, and
 * measures the length of a JSON value inside a larger text. The reader calls the handler for keys,
 * scalars, openings and closings; a stack of places tells the handler what a value belongs to, and
 * a counter steps over containers that nothing needs. A feature joins the FeatureSet once its
 * object closes. Where the outcome is for the document to decide, the handler returns false, which
 * stops the reader. Geometries without a reference of their own take the answer's after the whole
 * text is read.
 */
#include "map/FeatureStream.h"

#include <rapidjson/reader.h>

#include <QHash>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Deeper than any answer goes; the recursive reader stops here, the document decides.
constexpr int MaxDepth = 64;

// QJsonValue::toInt(): an integral number within int, else 0.
int intOf(double d)
{
    // The range is checked before the cast, since casting a double that does not fit is undefined.
    // 4326.0 gives 4326; 4326.5 and 3e9 give 0.
    if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() && d == std::trunc(d))
        return int(d);
    return 0;
}

// A scalar as the reader met it.
struct Scalar
{
    AttributeValue::Type type;
    double number = 0;
    bool boolean = false;
    // Points into the reader's buffer and is good just for the length of the callback, so
    // toString() copies it.
    const char *text = nullptr;
    rapidjson::SizeType length = 0;

    bool isNumber() const { return type == AttributeValue::Number; }
    double toDouble() const { return isNumber() ? number : 0; }
    QString toString() const { return type == AttributeValue::Text ? QString::fromUtf8(text, length) : QString(); }
};

// Where the reader is: what the values met next belong to.
enum class In {
    Document,
    Root,
    Aliases,
    RootReference,
    Features,
    Feature,
    Attributes,
    Geometry,
    GeometryReference,
    Parts,
    Path,
    Vertex
};

// What the geometry object of one feature has said so far; keys may come in any order and
// the last of a repeated key counts, as in a JSON object.
struct GeometryState
{
    // The flags record that a key was there, whatever its value: with no other key, "rings": null
    // still makes a polygon, without parts.
    bool hasX = false, hasY = false, xIsNumber = false, hasPoints = false, hasPaths = false, hasRings = false;
    bool hasWkid = false;
    int wkid = 0;
    double x = 0, y = 0;
    QList<QPointF> points;
    QList<QList<QPointF>> paths, rings;

    // Geometry::fromJson of the same object; `ownWkid` says whether it carried its own.
    Geometry finish(bool *ownWkid)
    {
        // A point goes before points, points before paths and rings, and rings before paths. The
        // lists are moved out, so this runs once for each geometry.
        Geometry g;
        *ownWkid = hasWkid;
        g.wkid = wkid;
        if (hasX && hasY) {
            // A point whose x is not a number, such as null, keeps the type and the parts a new
            // Geometry has; a y of that sort reads as 0.
            if (!xIsNumber)
                return g;
            g.type = Geometry::Point;
            g.parts.append({QPointF(x, y)});
        } else if (hasPoints) {
            g.type = Geometry::Multipoint;
            g.parts.append(std::move(points));
        } else if (hasPaths || hasRings) {
            g.type = hasRings ? Geometry::Polygon : Geometry::Polyline;
            g.parts = std::move(hasRings ? rings : paths);
        }
        return g;
    }
};

// Receives the reader's events. Each accepted opening either pushes one place on m_in or raises
// m_skip by one, and its closing undoes exactly that, so m_in is never empty and its top is the
// innermost container being read.
class AnswerHandler
{
public:
    explicit AnswerHandler(FeatureSet *out)
        : m_out(out)
        , m_names(std::make_shared<AttributeNames>())
    {
        // Shared, not copied: names found later in the text show up here and in features already
        // stored.
        m_out->attributeNames = m_names;
    }

    // The spatial reference of the answer, known only at its end, for the geometries without one.
    void finish()
    {
        for (qsizetype i : m_defaultWkid)
            m_out->features[i].geometry.wkid = m_out->wkid;
    }

    bool Null() { return scalar({AttributeValue::Null}); }
    bool Bool(bool b) { return scalar({AttributeValue::Bool, 0, b}); }
    // Numbers come as their text (the reader's own conversion is not always exact): read as the
    // document reads them, refused where the document refuses them, beyond what a double holds.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char *s, rapidjson::SizeType length, bool)
    {
        double d = 0;
        // from_chars takes no locale into account and reports a value out of range, such as 1e400,
        // as a failure. The whole text must be used up.
        const auto [end, failure] = std::from_chars(s, s + length, d);
        if (failure != std::errc() || end != s + length)
            return false;
        return scalar({AttributeValue::Number, d == 0 ? 0.0 : d}); // the document keeps no negative zero
    }
    bool String(const char *s, rapidjson::SizeType length, bool)
    {
        return !loneSurrogate(s, length) && scalar({AttributeValue::Text, 0, false, s, length});
    }
    bool Key(const char *s, rapidjson::SizeType length, bool)
    {
        if (m_skip > 0)
            return true;
        if (loneSurrogate(s, length))
            return false;
        // The reader's text of a key is gone once this returns.
        m_keyText.assign(s, length);
        m_key = m_keyText.data();
        m_keyLength = length;
        if (m_in.back() == In::Attributes)
            m_attribute = attributeIndex();
        return true;
    }
    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool keyIs(const char *name) const { return m_keyLength == std::strlen(name) && std::memcmp(m_key, name, m_keyLength) == 0; }

    // A decoded \uDC00-\uDFFF on its own comes out as bytes that are not UTF-8; the document
    // keeps it as a lone UTF-16 unit.
    static bool loneSurrogate(const char *s, rapidjson::SizeType length)
    {
        // In UTF-8 the byte ED is followed by 80 to 9F for real characters and by A0 to BF for
        // surrogates: ED 95 9C passes, ED B0 80 is caught. The search goes on after an ED that
        // passes.
        for (const void *p = std::memchr(s, 0xED, length); p;) {
            const auto *c = static_cast<const unsigned char *>(p);
            const qsizetype at = c - reinterpret_cast<const unsigned char *>(s);
            if (at + 1 < qsizetype(length) && c[1] >= 0xA0)
                return true;
            p = at + 1 < qsizetype(length) ? std::memchr(c + 1, 0xED, length - at - 1) : nullptr;
        }
        return false;
    }

    // Finds the position of the current key in the names table. The name at the same place in the
    // previous feature is tried first with a byte compare; otherwise the hash is asked, and a new
    // name is added. After A, B the order is [0, 1]; a feature listing B, A misses twice and
    // leaves [1, 0] for the next.
    int attributeIndex()
    {
        const qsizetype position = m_position++;
        if (position < qsizetype(m_order.size())) {
            const QByteArray &guess = m_raw.at(m_order[position]);
            if (guess.size() == qsizetype(m_keyLength) && std::memcmp(guess.constData(), m_key, m_keyLength) == 0)
                return m_order[position];
        }
        const QByteArray raw(m_key, m_keyLength);
        int index = m_rawIndex.value(raw, -1);
        if (index < 0) {
            index = m_names->add(QString::fromUtf8(raw));
            if (index >= m_raw.size()) {
                m_raw.append(raw);
                m_rawIndex.insert(raw, index);
            }
        }
        if (position < qsizetype(m_order.size()))
            m_order[position] = index;
        else
            m_order.push_back(index);
        return index;
    }

    bool scalar(const Scalar &v)
    {
        if (m_skip > 0)
            return true;
        switch (m_in.back()) {
        case In::Document:
            return false; // not an object: the document says why
        case In::Root:
            rootValue(&v);
            return true;
        case In::Aliases:
            m_out->fieldAliases.insert(QString::fromUtf8(m_key, m_keyLength), v.toString());
            return true;
        case In::RootReference:
            if (keyIs("wkid"))
                m_out->wkid = v.isNumber() ? intOf(v.number) : 0;
            return true;
        case In::Features:
            // A feature that is not an object still counts as one, without attributes or geometry,
            // so the number of features matches the array.
            m_out->features.append(Feature{FeatureAttributes(m_names), Geometry()});
            return true;
        case In::Feature:
            featureValue(false, false);
            return true;
        case In::Attributes:
            attributeValue(&v);
            return true;
        case In::Geometry:
            geometryValue(&v);
            return true;
        case In::GeometryReference:
            if (keyIs("wkid")) {
                m_geometry.hasWkid = true;
                m_geometry.wkid = v.isNumber() ? intOf(v.number) : 0;
            }
            return true;
        case In::Parts:
            // A part that is not an array becomes an empty part and keeps its place.
            partsTarget()->append(QList<QPointF>());
            return true;
        case In::Path:
            return true; // not a vertex array: no vertex
        case In::Vertex:
            vertexValue(v.toDouble());
            return true;
        }
        return true;
    }

    // v is null when the value is an object or an array, which reads as empty text. A key met
    // again first drops what the earlier one gave: fieldAliases, spatialReference and features are
    // reset here before the new value is read.
    void rootValue(const Scalar *v)
    {
        if (keyIs("displayFieldName"))
            m_out->displayFieldName = v ? v->toString() : QString();
        else if (keyIs("geometryType"))
            m_out->geometryType = v ? v->toString() : QString();
        else if (keyIs("fieldAliases"))
            m_out->fieldAliases.clear();
        else if (keyIs("spatialReference"))
            m_out->wkid = 0;
        else if (keyIs("features"))
            clearFeatures();
    }

    void clearFeatures()
    {
        m_out->features.clear();
        // Holds positions in the features list, so both are emptied together.
        m_defaultWkid.clear();
    }

    // A value in a feature object: a scalar, or the start of an object or an array.
    void featureValue(bool object, bool container)
    {
        if (keyIs("attributes")) {
            m_feature.attributes = FeatureAttributes(m_names);
            if (object) {
                m_feature.attributes.reserve(m_names->size());
                m_position = 0;
                m_in.push_back(In::Attributes);
                return;
            }
        } else if (keyIs("geometry")) {
            // A later geometry that is not an object cancels an earlier one.
            m_hasGeometry = object;
            if (object) {
                m_geometry = GeometryState();
                m_in.push_back(In::Geometry);
                return;
            }
        }
        // The container has been opened already, so its closing must have something to undo.
        if (container)
            m_skip = 1;
    }

    void attributeValue(const Scalar *v)
    {
        AttributeValue value;
        value.type = v->type;
        value.number = v->number;
        value.boolean = v->boolean;
        if (v->type == AttributeValue::Text)
            value.text = v->toString();
        m_feature.attributes.set(m_attribute, std::move(value));
    }

    void geometryValue(const Scalar *v)
    {
        if (keyIs("x")) {
            m_geometry.hasX = true;
            m_geometry.xIsNumber = v && v->isNumber();
            m_geometry.x = v ? v->toDouble() : 0;
        } else if (keyIs("y")) {
            m_geometry.hasY = true;
            m_geometry.y = v ? v->toDouble() : 0;
        } else if (keyIs("points")) {
            m_geometry.hasPoints = true;
            m_geometry.points.clear();
        } else if (keyIs("paths")) {
            m_geometry.hasPaths = true;
            m_geometry.paths.clear();
        } else if (keyIs("rings")) {
            m_geometry.hasRings = true;
            m_geometry.rings.clear();
        } else if (keyIs("spatialReference")) {
            // Just the flag is cleared: without it the handler's finish() overrides the old number
            // with the answer's.
            m_geometry.hasWkid = false;
        }
    }

    QList<QList<QPointF>> *partsTarget() { return m_ringsOpen ? &m_geometry.rings : &m_geometry.paths; }

    void vertexValue(double value)
    {
        if (m_vertexCount == 0)
            m_vertexX = value;
        else if (m_vertexCount == 1)
            m_vertexY = value;
        // Further coordinates are counted and dropped: [12.5, 41.9, 7] gives (12.5, 41.9).
        ++m_vertexCount;
    }

    bool open(bool object)
    {
        // m_in holds Document besides the open containers, so 63 may be open at once and the 64th
        // is refused.
        if (int(m_in.size()) + m_skip >= MaxDepth)
            return false;
        if (m_skip > 0) {
            ++m_skip;
            return true;
        }
        switch (m_in.back()) {
        case In::Document:
            if (!object)
                return false;
            m_in.push_back(In::Root);
            return true;
        case In::Root:
            return openInRoot(object);
        case In::Aliases:
            m_out->fieldAliases.insert(QString::fromUtf8(m_key, m_keyLength), QString());
            break;
        case In::RootReference:
            if (keyIs("wkid"))
                m_out->wkid = 0;
            break;
        case In::Features:
            if (object) {
                // The feature is built apart and appended on closing; starting from a fresh one
                // matters because the last was moved away.
                m_feature = Feature{FeatureAttributes(m_names), Geometry()};
                m_hasGeometry = false;
                m_in.push_back(In::Feature);
                return true;
            }
            m_out->features.append(Feature{FeatureAttributes(m_names), Geometry()});
            break;
        case In::Feature:
            featureValue(object, true);
            return true;
        case In::Attributes: {
            AttributeValue value;
            value.type = object ? AttributeValue::Object : AttributeValue::Array;
            m_feature.attributes.set(m_attribute, std::move(value));
            break;
        }
        case In::Geometry:
            return openInGeometry(object);
        case In::GeometryReference:
            if (keyIs("wkid")) {
                m_geometry.hasWkid = true;
                m_geometry.wkid = 0;
            }
            break;
        case In::Parts:
            partsTarget()->append(QList<QPointF>());
            if (object)
                break;
            // The pointer holds while this part is open: the outer list grows again only after the
            // part has closed.
            m_path = &partsTarget()->last();
            m_in.push_back(In::Path);
            return true;
        case In::Path:
            if (object)
                break;
            m_vertexCount = 0;
            m_vertexX = m_vertexY = 0;
            m_in.push_back(In::Vertex);
            return true;
        case In::Vertex:
            vertexValue(0);
            break;
        }
        // Reached by the cases that left the switch: the container just opened is the first
        // skipped level.
        m_skip = 1;
        return true;
    }

    bool openInRoot(bool object)
    {
        if (keyIs("error") && object)
            return false; // the document describes the error
        // The earlier value is dropped before the kind is checked, so features given as an object
        // leaves the list empty.
        rootValue(nullptr);
        if (object && keyIs("fieldAliases")) {
            m_in.push_back(In::Aliases);
            return true;
        }
        if (object && keyIs("spatialReference")) {
            m_in.push_back(In::RootReference);
            return true;
        }
        if (!object && keyIs("features")) {
            m_in.push_back(In::Features);
            return true;
        }
        m_skip = 1;
        return true;
    }

    bool openInGeometry(bool object)
    {
        geometryValue(nullptr);
        if (object && keyIs("spatialReference")) {
            m_in.push_back(In::GeometryReference);
            return true;
        }
        if (!object && keyIs("points")) {
            // This array holds vertices directly, one level less than paths and rings, so it goes
            // straight to Path.
            m_path = &m_geometry.points;
            m_in.push_back(In::Path);
            return true;
        }
        if (!object && (keyIs("paths") || keyIs("rings"))) {
            m_ringsOpen = keyIs("rings");
            m_in.push_back(In::Parts);
            return true;
        }
        m_skip = 1;
        return true;
    }

    bool close()
    {
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        const In closing = m_in.back();
        m_in.pop_back();
        switch (closing) {
        case In::Feature:
            closeFeature();
            break;
        case In::Vertex:
            // A vertex needs both coordinates; [12.5] alone adds none to the path.
            if (m_vertexCount >= 2)
                m_path->append(QPointF(m_vertexX, m_vertexY));
            break;
        default:
            break;
        }
        return true;
    }

    void closeFeature()
    {
        if (m_hasGeometry) {
            bool own = false;
            m_feature.geometry = m_geometry.finish(&own);
            // The size before the append is the position this feature is about to take.
            if (!own)
                m_defaultWkid.push_back(m_out->features.size());
        }
        m_out->features.append(std::move(m_feature));
    }

    FeatureSet *m_out;
    std::shared_ptr<AttributeNames> m_names;
    std::vector<In> m_in{In::Document};
    int m_skip = 0; // depth inside a value that nothing reads
    std::string m_keyText;
    const char *m_key = nullptr;
    rapidjson::SizeType m_keyLength = 0;

    Feature m_feature;
    bool m_hasGeometry = false;
    GeometryState m_geometry;
    std::vector<qsizetype> m_defaultWkid; // features whose geometry takes the answer's reference

    // Attribute names by their bytes, and the order of the previous feature's names: features
    // mostly list the same names in the same order.
    QList<QByteArray> m_raw;
    QHash<QByteArray, int> m_rawIndex;
    std::vector<int> m_order;
    qsizetype m_position = 0;
    int m_attribute = -1;

    bool m_ringsOpen = false;
    QList<QPointF> *m_path = nullptr;
    int m_vertexCount = 0;
    double m_vertexX = 0, m_vertexY = 0;
};

} // namespace

namespace FeatureStream {

bool read(const QByteArray &bytes, FeatureSet *out)
{
    *out = FeatureSet();
    // The stream has no length and runs to the first NUL, so the bytes must be followed by one, as
    // those of a QByteArray that owns its data are.
    rapidjson::StringStream stream(bytes.constData());
    AnswerHandler handler(out);
    rapidjson::Reader reader;
    constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (reader.Parse<flags>(stream, handler).IsError())
        return false;
    // A NUL byte ends the reader's text; the document would read on, and refuse what follows.
    if (qsizetype(stream.Tell()) != bytes.size())
        return false;
    handler.finish();
    return true;
}

// Gives the number of bytes from `from` to the end of the value there, white space before it
// included, or -1 when no whole value is there. In {"answer":{"a":[]},"url":... a start of 10
// gives 8, and byte 18 is the comma.
qsizetype valueLength(const QByteArray &bytes, qsizetype from)
{
    if (from < 0 || from >= bytes.size())
        return -1;
    rapidjson::StringStream stream(bytes.constData() + from);
    rapidjson::BaseReaderHandler<> skip;
    rapidjson::Reader reader;
    // Stopping when done leaves the text after the value unread, where a full parse would call it
    // an error.
    constexpr unsigned flags =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
    if (reader.Parse<flags>(stream, skip).IsError())
        return -1;
    return qsizetype(stream.Tell());
}

} // namespace FeatureStream
