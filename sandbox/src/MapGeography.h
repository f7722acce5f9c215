#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class MapServerData;

// The land the base tiles draw, in Web Mercator metres, made from the same data as the
// layers: a town around the places of each municipality, streams through the flood zones,
// woods on the hills of the landslide zones, roads between the towns and out to their
// places, the coast south of the boundaries.
class MapGeography
{
public:
    struct Shape
    {
        QList<QPointF> points;
        QRectF bounds;
        double width = 0; // metres, for lines
    };

    explicit MapGeography(const MapServerData &data);

    QList<QPointF> coast; // west to east; the sea lies south of it
    QList<Shape> sea;     // one polygon under the coast
    QList<Shape> woods;
    QList<Shape> fields;
    QList<Shape> lakes;
    QList<Shape> rivers;    // lines, source to mouth
    QList<Shape> towns;     // built-up areas
    QList<Shape> blocks;    // blocks of houses inside the towns
    QList<Shape> mainRoads; // lines
    QList<Shape> streets;   // lines
    QList<Shape> boundaries;

private:
    void addTown(const QPointF &centre, const QList<QPointF> &places, quint32 seed);
    void addStream(const QPointF &through, quint32 seed);
    double coastAt(double x) const;

    double m_coastY = 0;
};
