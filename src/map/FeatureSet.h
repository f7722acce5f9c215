#pragma once

#include "map/Geometry.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

// One attribute value as the answer gave it.
struct AttributeValue
{
    enum Type : quint8 { Missing, Null, Number, Text, Bool, Array, Object };

    Type type = Missing;
    bool boolean = false;
    double number = 0;
    QString text;

    // As QJsonObject::value() gave it; an array or an object comes back empty.
    QJsonValue toJson() const;
    static AttributeValue fromJson(const QJsonValue &value);
};

// The attribute names of one answer, in the order first met: every feature of the answer
// keeps its values at the same positions.
class AttributeNames
{
public:
    int indexOf(const QString &name) const { return m_index.value(name, -1); }
    // The position of the name, added when new.
    int add(const QString &name);
    const QStringList &names() const { return m_names; }
    qsizetype size() const { return m_names.size(); }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// A feature's attributes: values by the answer's name positions, Missing where it has none.
class FeatureAttributes
{
public:
    FeatureAttributes() = default;
    explicit FeatureAttributes(std::shared_ptr<const AttributeNames> names)
        : m_names(std::move(names))
    {
    }
    // The attributes of a JSON object, with names of their own.
    FeatureAttributes(const QJsonObject &json); // NOLINT: a feature is written as its JSON object

    const AttributeValue &at(qsizetype index) const;
    // The value of that name as QJsonObject::value() gave it: undefined when missing.
    QJsonValue value(const QString &name) const;
    bool isEmpty() const;
    const AttributeNames *names() const { return m_names.get(); }

    // Sets the value at a name's position, growing the list as needed.
    void set(qsizetype index, AttributeValue value);
    void reserve(qsizetype size) { m_values.reserve(size); }

private:
    std::shared_ptr<const AttributeNames> m_names;
    QList<AttributeValue> m_values;
};

struct Feature
{
    FeatureAttributes attributes;
    Geometry geometry;
};

// The answer of a feature query: display field, field aliases, spatial reference and features.
struct FeatureSet
{
    QString displayFieldName;
    QHash<QString, QString> fieldAliases;
    QString geometryType;
    int wkid = 0;
    QList<Feature> features;
    // Every attribute name met in the answer's features.
    std::shared_ptr<const AttributeNames> attributeNames = std::make_shared<AttributeNames>();

    // An answer with an ArcGIS error object, or that does not parse as the app's requests
    // decode JSON, fails with *error set. Read in one pass; what that reader cannot tell for
    // certain goes through the JSON document instead, with the same outcome.
    static bool parse(const QByteArray &bytes, FeatureSet *out, QString *error);
    static FeatureSet fromJson(const QJsonObject &json);
};
