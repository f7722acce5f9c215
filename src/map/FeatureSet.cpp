/*
 * Turns the JSON answer of a feature query into a FeatureSet, from raw bytes with parse() or from
 * an object already read with fromJson(), where missing parts fall back to empty values or zero.
 */
#include "map/FeatureSet.h"

#include "map/ServiceError.h"

#include <QJsonArray>

FeatureSet FeatureSet::fromJson(const QJsonObject &json)
{
    FeatureSet set;
    set.displayFieldName = json.value(QLatin1String("displayFieldName")).toString();
    set.geometryType = json.value(QLatin1String("geometryType")).toString();
    const QJsonObject aliases = json.value(QLatin1String("fieldAliases")).toObject();
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
        set.fieldAliases.insert(it.key(), it.value().toString());
    // Read before the features because each geometry is handed this id.
    set.wkid = json.value(QLatin1String("spatialReference")).toObject().value(QLatin1String("wkid")).toInt();
    const QJsonArray features = json.value(QLatin1String("features")).toArray();
    set.features.reserve(features.size());
    for (const QJsonValue &v : features) {
        const QJsonObject f = v.toObject();
        Feature feature;
        feature.attributes = f.value(QLatin1String("attributes")).toObject();
        const QJsonValue geometry = f.value(QLatin1String("geometry"));
        // A feature without a geometry object is still kept, with a default Geometry, so its
        // attributes are not lost.
        if (geometry.isObject())
            feature.geometry = Geometry::fromJson(geometry.toObject(), set.wkid);
        set.features.append(feature);
    }
    return set;
}

bool FeatureSet::parse(const QByteArray &bytes, FeatureSet *out, QString *error)
{
    QJsonObject json;
    // On failure *out is left untouched, so the caller keeps its earlier content.
    if (!ServiceError::readObject(bytes, &json, error))
        return false;
    *out = fromJson(json);
    return true;
}
