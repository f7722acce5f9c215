#pragma once

#include "map/Geometry.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

struct Feature
{
    QJsonObject attributes;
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

    // An answer with an ArcGIS error object, or that does not parse, fails with *error set.
    static bool parse(const QByteArray &bytes, FeatureSet *out, QString *error);
    static FeatureSet fromJson(const QJsonObject &json);
};
