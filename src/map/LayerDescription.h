#pragma once

#include "map/Renderer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// A coded-value domain: codes (as text) with their names.
struct CodedValueDomain
{
    QString name;
    QList<std::pair<QString, QString>> codedValues; // code text, name

    // The name of the first coded value whose code equals `code`; null when none does.
    QString nameOf(const QString &code) const;
    static bool read(const QJsonValue &json, CodedValueDomain *out);
};

struct FieldInfo
{
    QString name;
    QString type; // esriFieldTypeString, esriFieldTypeDate, ...
    QString alias;
    bool hasDomain = false;
    CodedValueDomain domain;

    bool isDate() const { return type == QLatin1String("esriFieldTypeDate"); }
};

// A subtype (feature type) of a layer with the domains it gives its fields.
struct SubtypeInfo
{
    QString id; // as text
    QString name;
    QHash<QString, CodedValueDomain> codedDomains; // only coded-value domains
};

// What a map service tells about one layer: fields, subtypes, type-id field, display field,
// geometry type and drawing information.
struct LayerDescription
{
    QString name;
    QString displayField;
    QString typeIdField;
    QString geometryType;
    QList<FieldInfo> fields;
    QList<SubtypeInfo> subtypes;
    Renderer renderer;
    QJsonObject json;

    const FieldInfo *field(const QString &name) const;
    // The subtype whose id equals `id` as text or as a number.
    const SubtypeInfo *subtype(const QString &id) const;

    // An answer with an ArcGIS error object, or that does not parse, fails with *error set.
    static bool parse(const QByteArray &bytes, LayerDescription *out, QString *error);
    static LayerDescription fromJson(const QJsonObject &json);
};
