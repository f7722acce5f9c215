#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// An ArcGIS JSON geometry: a point, a multipoint, a polyline (paths) or a polygon (rings),
// with the spatial reference it came in.
struct Geometry
{
    enum Type { None, Point, Multipoint, Polyline, Polygon };

    Type type = None;
    int wkid = 0;
    QList<QList<QPointF>> parts; // point: one part of one vertex; multipoint: one part

    static constexpr int WebMercatorWkid = 102100;

    bool isNull() const { return type == None; }
    QPointF point() const { return parts.isEmpty() || parts.first().isEmpty() ? QPointF() : parts.first().first(); }
    // Bounding extent of every vertex; null for an empty geometry.
    QRectF extent() const;
    // For a polygon, in the polygon's own units: inside by the even-odd rule over every ring
    // (so a hole's inside is outside), and a point within `onEdge` of any edge counts as
    // inside, so a point on the edge two municipalities share lies in both. False for every
    // other type.
    bool containsPoint(const QPointF &point, double onEdge) const;
    // The same shape in Web Mercator: geographic coordinates are projected, 102100 kept.
    Geometry toWebMercator() const;
    // Web Mercator when the spatial-reference id, read as text, is 102100 or 3857.
    static bool isWebMercator(int wkid);

    // `defaultWkid` applies when the geometry carries no spatial reference of its own.
    static Geometry fromJson(const QJsonObject &json, int defaultWkid);
    static QString typeName(Type type);
    static Type typeFromName(const QString &esriName);
    QJsonObject toJson() const;
};
