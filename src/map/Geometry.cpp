/*
 * Turns ArcGIS JSON into shapes and back, projects them to Web Mercator and answers extent and hit
 * questions about them. Everything works on the same nested list, parts of vertices, so a point
 * goes through the same loops as a polygon. Reading picks the shape from the keys present in the
 * JSON, and a text that matches no shape leaves a None geometry that still carries its wkid.
 * Nothing is projected while reading: callers that need Web Mercator call toWebMercator()
 * themselves, which returns a copy.
 */
#include "map/Geometry.h"

#include "map/WebMercator.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Keeps the first two numbers of each vertex and drops the vertices with fewer, so [[1,2,9],[5]]
// gives the single point (1,2).
QList<QPointF> readPath(const QJsonArray &array)
{
    QList<QPointF> path;
    path.reserve(array.size());
    for (const QJsonValue &v : array) {
        const QJsonArray xy = v.toArray();
        if (xy.size() >= 2)
            path.append(QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()));
    }
    return path;
}

QJsonArray writePath(const QList<QPointF> &path)
{
    QJsonArray out;
    for (const QPointF &p : path)
        out.append(QJsonArray{p.x(), p.y()});
    return out;
}

} // namespace

QRectF Geometry::extent() const
{
    // The first vertex seeds all four bounds. Starting from the zeros instead would pull the
    // origin into every box that lies away from it.
    bool first = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const QList<QPointF> &part : parts) {
        for (const QPointF &p : part) {
            if (first) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                first = false;
                continue;
            }
            minX = qMin(minX, p.x());
            maxX = qMax(maxX, p.x());
            minY = qMin(minY, p.y());
            maxY = qMax(maxY, p.y());
        }
    }
    if (first)
        return {};
    // A single vertex gives a rectangle of no size that still has its position; MapModel::fit()
    // relies on that to centre on it.
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

bool Geometry::isWebMercator(int wkid)
{
    return wkid == WebMercatorWkid || wkid == 3857;
}

// Every wkid that is not Web Mercator is taken as longitude in x and latitude in y, so a shape in
// another projected system must not come here. A 3857 shape is returned unchanged and keeps 3857
// as its wkid.
Geometry Geometry::toWebMercator() const
{
    if (isWebMercator(wkid))
        return *this;
    Geometry out = *this;
    out.wkid = WebMercatorWkid;
    for (QList<QPointF> &part : out.parts) {
        for (QPointF &p : part)
            p = WebMercator::fromGeographic(p.x(), p.y());
    }
    return out;
}

Geometry Geometry::fromJson(const QJsonObject &json, int defaultWkid)
{
    Geometry g;
    const QJsonObject sr = json.value(QLatin1String("spatialReference")).toObject();
    g.wkid = sr.contains(QLatin1String("wkid")) ? sr.value(QLatin1String("wkid")).toInt() : defaultWkid;
    if (json.contains(QLatin1String("x")) && json.contains(QLatin1String("y"))) {
        const QJsonValue x = json.value(QLatin1String("x"));
        // An x that is no number, such as null or a text, means a point without a position; the
        // type stays None, so isNull() holds.
        if (!x.isDouble())
            return g;
        g.type = Point;
        g.parts.append({QPointF(x.toDouble(), json.value(QLatin1String("y")).toDouble())});
    } else if (json.contains(QLatin1String("points"))) {
        g.type = Multipoint;
        g.parts.append(readPath(json.value(QLatin1String("points")).toArray()));
    } else if (json.contains(QLatin1String("paths")) || json.contains(QLatin1String("rings"))) {
        // When both keys are present the rings win and the shape becomes a polygon.
        const bool rings = json.contains(QLatin1String("rings"));
        g.type = rings ? Polygon : Polyline;
        const QJsonArray parts = json.value(QLatin1String(rings ? "rings" : "paths")).toArray();
        g.parts.reserve(parts.size());
        for (const QJsonValue &part : parts)
            g.parts.append(readPath(part.toArray()));
    }
    return g;
}

QString Geometry::typeName(Type type)
{
    switch (type) {
    case Point:
        return QStringLiteral("esriGeometryPoint");
    case Multipoint:
        return QStringLiteral("esriGeometryMultipoint");
    case Polyline:
        return QStringLiteral("esriGeometryPolyline");
    case Polygon:
        return QStringLiteral("esriGeometryPolygon");
    case None:
        break;
    }
    return QString();
}

// Searches through typeName(), so the names are spelled in one place. An unknown or empty name
// gives None.
Geometry::Type Geometry::typeFromName(const QString &esriName)
{
    for (Type t : {Point, Multipoint, Polyline, Polygon}) {
        if (typeName(t) == esriName)
            return t;
    }
    return None;
}

QJsonObject Geometry::toJson() const
{
    QJsonObject o;
    switch (type) {
    case Point:
        o.insert(QStringLiteral("x"), point().x());
        o.insert(QStringLiteral("y"), point().y());
        break;
    case Multipoint:
        o.insert(QStringLiteral("points"), writePath(parts.value(0)));
        break;
    case Polyline:
    case Polygon: {
        QJsonArray a;
        for (const QList<QPointF> &part : parts)
            a.append(writePath(part));
        o.insert(QLatin1String(type == Polygon ? "rings" : "paths"), a);
        break;
    }
    case None:
        break;
    }
    // Written for None too, so an empty geometry becomes an object with its spatial reference
    // alone.
    o.insert(QStringLiteral("spatialReference"), QJsonObject{{QStringLiteral("wkid"), wkid}});
    return o;
}

namespace {

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    // The projection of p on the line, as a share of a to b, held to 0..1 so that the nearest
    // point stays on the segment. For a (0,0), b (10,0) and p (13,4) the share is 1.3, held to 1,
    // and the distance is 5. A segment of no length has no direction to divide by and is measured
    // from a.
    const double t = lengthSquared > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / lengthSquared, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

bool Geometry::containsPoint(const QPointF &point, double onEdge) const
{
    if (type != Polygon)
        return false;
    bool inside = false;
    for (const QList<QPointF> &ring : parts) {
        // j trails i and starts at the last vertex, so the closing edge is tested whether or not
        // the ring repeats its first vertex. An empty ring runs no step.
        for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const QPointF &a = ring.at(i);
            const QPointF &b = ring.at(j);
            if (distanceToSegment(point, a, b) <= onEdge)
                return true;
            // Counts the edges to the right of the point. In a square from 0 to 10 the point (4,5)
            // passes one, at x 10, and is inside; a hole from 2 to 6 adds one at x 6 and turns it
            // outside. The first comparison leaves out horizontal edges, so the division never
            // meets a zero height.
            if ((a.y() > point.y()) != (b.y() > point.y())
                && point.x() < (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y()) + a.x())
                inside = !inside;
        }
    }
    return inside;
}
