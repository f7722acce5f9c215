#pragma once

#include <QList>
#include <QPointF>

// Ear-clipping triangulation of one simple ring; returns vertex indices, three per triangle.
QList<quint32> triangulateRing(const QList<QPointF> &ring);

// The triangles of a polygon as map services write it: clockwise outer rings and
// counter-clockwise holes, each hole inside an outer ring. Holes are joined to their outer
// ring by a bridge and left uncovered. A polygon whose rings are all of one orientation has
// every ring filled on its own.
struct PolygonTriangles
{
    QList<QPointF> vertices;
    QList<quint32> indices; // three per triangle, into `vertices`, which may hold some unused
};
PolygonTriangles triangulatePolygon(const QList<QList<QPointF>> &rings);
