/*
 * Turns the answer of a feature query into a FeatureSet, and attribute values to and from JSON.
 * Parsing tries the one-pass reader first and, when that declines, decodes a document and walks
 * it. The features of an answer share one table of names, and each keeps its values in a list at
 * that table's positions; a position beyond the list's end, or one not set, reads as Missing.
 */
#include "map/FeatureSet.h"

#include "map/FeatureStream.h"
#include "map/ServiceError.h"
#include "net/Request.h"

#include <QJsonArray>

#include <algorithm>

QJsonValue AttributeValue::toJson() const
{
    switch (type) {
    case Missing:
        return QJsonValue(QJsonValue::Undefined);
    case Null:
        return QJsonValue();
    case Number:
        return number;
    case Text:
        return text;
    case Bool:
        return boolean;
    case Array:
        // The elements were not kept, so just the kind of value survives: [1,2] comes back as [].
        return QJsonArray();
    case Object:
        return QJsonObject();
    }
    return {};
}

AttributeValue AttributeValue::fromJson(const QJsonValue &value)
{
    AttributeValue v;
    switch (value.type()) {
    case QJsonValue::Null:
        v.type = Null;
        break;
    case QJsonValue::Bool:
        v.type = Bool;
        v.boolean = value.toBool();
        break;
    case QJsonValue::Double:
        v.type = Number;
        v.number = value.toDouble();
        break;
    case QJsonValue::String:
        v.type = Text;
        v.text = value.toString();
        break;
    case QJsonValue::Array:
        v.type = Array;
        break;
    case QJsonValue::Object:
        v.type = Object;
        break;
    case QJsonValue::Undefined:
        break;
    }
    return v;
}

int AttributeNames::add(const QString &name)
{
    const auto it = m_index.constFind(name);
    if (it != m_index.cend())
        return it.value();
    // Names are not removed, so a position once given stays valid for the features that already
    // use it.
    const int index = int(m_names.size());
    m_names.append(name);
    m_index.insert(name, index);
    return index;
}

const AttributeValue &FeatureAttributes::at(qsizetype index) const
{
    // One shared Missing value lets the result be a reference even when the index is -1, as
    // indexOf gives for an unknown name.
    static const AttributeValue missing;
    return index >= 0 && index < m_values.size() ? m_values.at(index) : missing;
}

QJsonValue FeatureAttributes::value(const QString &name) const
{
    return m_names ? at(m_names->indexOf(name)).toJson() : QJsonValue(QJsonValue::Undefined);
}

bool FeatureAttributes::isEmpty() const
{
    return std::all_of(m_values.cbegin(), m_values.cend(),
                       [](const AttributeValue &v) { return v.type == AttributeValue::Missing; });
}

void FeatureAttributes::set(qsizetype index, AttributeValue value)
{
    // The gaps filled by growing are Missing. The index must not be negative, so a name has to be
    // in the table before its value is set.
    if (index >= m_values.size())
        m_values.resize(index + 1);
    m_values[index] = std::move(value);
}

FeatureAttributes::FeatureAttributes(const QJsonObject &json)
{
    auto names = std::make_shared<AttributeNames>();
    m_values.reserve(json.size());
    for (auto it = json.begin(); it != json.end(); ++it) {
        // The keys of a QJsonObject are unique, so each one gets the next position, the same as
        // its value's place in the list.
        names->add(it.key());
        m_values.append(AttributeValue::fromJson(it.value()));
    }
    m_names = std::move(names);
}

FeatureSet FeatureSet::fromJson(const QJsonObject &json)
{
    FeatureSet set;
    set.displayFieldName = json.value(QLatin1String("displayFieldName")).toString();
    set.geometryType = json.value(QLatin1String("geometryType")).toString();
    const QJsonObject aliases = json.value(QLatin1String("fieldAliases")).toObject();
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
        set.fieldAliases.insert(it.key(), it.value().toString());
    set.wkid = json.value(QLatin1String("spatialReference")).toObject().value(QLatin1String("wkid")).toInt();
    const QJsonArray features = json.value(QLatin1String("features")).toArray();
    // The names are gathered before a value is placed: with features {a:1} and {b:2}, a takes 0
    // and b takes 1, and the second feature holds [Missing, 2].
    auto names = std::make_shared<AttributeNames>();
    for (const QJsonValue &v : features) {
        const QJsonObject attributes = v.toObject().value(QLatin1String("attributes")).toObject();
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            names->add(it.key());
    }
    set.attributeNames = names;
    set.features.reserve(features.size());
    for (const QJsonValue &v : features) {
        const QJsonObject f = v.toObject();
        Feature feature{FeatureAttributes(names), Geometry()};
        const QJsonObject attributes = f.value(QLatin1String("attributes")).toObject();
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            feature.attributes.set(names->indexOf(it.key()), AttributeValue::fromJson(it.value()));
        const QJsonValue geometry = f.value(QLatin1String("geometry"));
        if (geometry.isObject())
            feature.geometry = Geometry::fromJson(geometry.toObject(), set.wkid);
        set.features.append(std::move(feature));
    }
    return set;
}

bool FeatureSet::parse(const QByteArray &bytes, FeatureSet *out, QString *error)
{
    // A refusal may leave *out partly filled; the document then replaces it whole, while a failed
    // decoding leaves it as it is, so *out counts only when this returns true.
    if (FeatureStream::read(bytes, out))
        return true;
    QJsonValue decoded;
    QJsonObject json;
    if (!Request::decodeJson(bytes, &decoded, error) || !ServiceError::checkObject(decoded, &json, error))
        return false;
    *out = fromJson(json);
    return true;
}
