/*
 * Narrows a list of row numbers to the features that a query's point touches. apply checks the
 * type and the relation, reads the point with its reference, converts it to the layer's reference
 * and tests each row's geometry there. Whatever fails on the way sets *error and leaves the rows
 * as they were. present tells whether there is a geometry to apply; without one, apply fails with
 * "Invalid geometry".
 */
#include "SpatialFilter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QPointF>
#include <QtMath>

namespace {

constexpr double EarthRadius = 6378137.0;

QString item(const QUrlQuery &query, const char *key)
{
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).trimmed();
}

// wkid comes in holding the default and changes only when the JSON point names its own reference.
// The short form needs exactly two numbers, x first: "12.5,41.9" is read, "1,2,3" is refused.
bool readPoint(const QString &text, QPointF *point, int *wkid)
{
    if (text.startsWith(QLatin1Char('{'))) {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        if (!o.value(QLatin1String("x")).isDouble() || !o.value(QLatin1String("y")).isDouble())
            return false;
        *point = {o.value(QLatin1String("x")).toDouble(), o.value(QLatin1String("y")).toDouble()};
        const QJsonObject sr = o.value(QLatin1String("spatialReference")).toObject();
        if (sr.contains(QLatin1String("wkid")))
            *wkid = sr.value(QLatin1String("wkid")).toInt();
        return true;
    }
    const QStringList parts = text.split(QLatin1Char(','));
    bool okX = false, okY = false;
    if (parts.size() == 2)
        *point = {parts.at(0).toDouble(&okX), parts.at(1).toDouble(&okY)};
    return okX && okY;
}

// Two codes for the same projection, so no conversion is needed between them.
bool isMercator(int wkid)
{
    return wkid == 102100 || wkid == 3857;
}

// The point in the layer's reference; false for a reference the sandbox does not know.
bool toLayer(QPointF point, int from, int to, QPointF *out)
{
    // Equal references pass untouched, even one that the conversions below do not cover.
    if (from == to || (isMercator(from) && isMercator(to))) {
        *out = point;
        return true;
    }
    // x is the longitude and y the latitude, in degrees. Longitude 180 gives pi * 6378137, about
    // 20037508.34, and latitude 0 gives ln(tan 45°) = 0.
    if (from == 4326 && isMercator(to)) {
        *out = {qDegreesToRadians(point.x()) * EarthRadius,
                EarthRadius * std::log(std::tan(M_PI / 4 + qDegreesToRadians(point.y()) / 2))};
        return true;
    }
    if (isMercator(from) && to == 4326) {
        *out = {qRadiansToDegrees(point.x() / EarthRadius),
                qRadiansToDegrees(2 * std::atan(std::exp(point.y() / EarthRadius)) - M_PI / 2)};
        return true;
    }
    return false;
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    // t is the place of the nearest point along a-b, held between the two ends. For a (0,0), b
    // (10,0) and p (13,4) it is 1.3, cut to 1, and the distance to b is 5. A segment of no length,
    // as between the equal first and last points of a closed ring, uses a itself.
    double t = lengthSquared > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / lengthSquared : 0;
    t = qBound(0.0, t, 1.0);
    return QLineF(p, QPointF(a.x() + t * dx, a.y() + t * dy)).length();
}

// Inside by the even-odd rule over every ring (holes are rings too), or on any ring's edge.
bool polygonIntersects(const QJsonArray &rings, const QPointF &p, double tolerance)
{
    // Shared by all rings: a point in a hole crosses the outer ring and the hole, flips twice and
    // ends up outside.
    bool inside = false;
    for (const QJsonValue &r : rings) {
        const QJsonArray ring = r.toArray();
        // j starts at the last vertex, so a ring is closed even when its first point is not
        // repeated.
        for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const QJsonArray vi = ring.at(i).toArray(), vj = ring.at(j).toArray();
            const QPointF a(vi.at(0).toDouble(), vi.at(1).toDouble()), b(vj.at(0).toDouble(), vj.at(1).toDouble());
            if (distanceToSegment(p, a, b) <= tolerance)
                return true;
            // The strict comparison counts a vertex shared by two edges once, and it skips
            // horizontal edges, which would divide by zero.
            if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
                inside = !inside;
        }
    }
    return inside;
}

// A feature with neither rings nor x, or with no geometry at all, does not match.
bool intersects(const QJsonObject &geometry, const QPointF &p, double tolerance)
{
    if (geometry.contains(QLatin1String("rings")))
        return polygonIntersects(geometry.value(QLatin1String("rings")).toArray(), p, tolerance);
    if (geometry.contains(QLatin1String("x")))
        return QLineF(p, {geometry.value(QLatin1String("x")).toDouble(), geometry.value(QLatin1String("y")).toDouble()}).length()
               <= tolerance;
    return false;
}

} // namespace

namespace SpatialFilter {

bool present(const QUrlQuery &query)
{
    return !item(query, "geometry").isEmpty();
}

bool apply(const MapServerData::Layer &layer, const QUrlQuery &query, QList<int> *rows, QString *error)
{
    const QString type = item(query, "geometryType");
    if (!type.isEmpty() && type != QLatin1String("esriGeometryPoint")) {
        *error = QStringLiteral("Unsupported geometryType: ") + type;
        return false;
    }
    const QString relation = item(query, "spatialRel");
    if (!relation.isEmpty() && relation != QLatin1String("esriSpatialRelIntersects")) {
        *error = QStringLiteral("Unsupported spatialRel: ") + relation;
        return false;
    }
    QPointF point;
    // The layer's reference is the default, inSR replaces it, and a wkid inside the geometry
    // replaces both.
    int wkid = layer.wkid;
    const QString inSR = item(query, "inSR");
    if (!inSR.isEmpty())
        wkid = inSR.startsWith(QLatin1Char('{'))
                   ? QJsonDocument::fromJson(inSR.toUtf8()).object().value(QLatin1String("wkid")).toInt()
                   : inSR.toInt();
    if (!readPoint(item(query, "geometry"), &point, &wkid)) {
        *error = QStringLiteral("Invalid geometry");
        return false;
    }
    QPointF local;
    if (!toLayer(point, wkid, layer.wkid, &local)) {
        *error = QStringLiteral("Invalid spatial reference: ") + QString::number(wkid);
        return false;
    }
    // In the layer's own units: 1e-7 degrees of latitude is about 1.1 cm, and 0.01 is a centimetre
    // in metres.
    const double tolerance = layer.wkid == 4326 ? 1e-7 : 0.01;
    QList<int> kept;
    for (int row : std::as_const(*rows)) {
        if (intersects(layer.features.at(row).toObject().value(QLatin1String("geometry")).toObject(), local, tolerance))
            kept.append(row);
    }
    *rows = kept;
    return true;
}

} // namespace SpatialFilter
