#pragma once

#include "map/Geometry.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Place names on the map: one label per area, centred on it, shown only where it fits inside
// its area on screen and clear of the labels already placed, with a light halo.
namespace MapLabels {

struct Candidate
{
    QString text;
    QPointF anchor;  // screen point the label centres on
    QSizeF areaSize; // the area's extent on screen
    bool chosen = false;
};

struct Placed
{
    QString text;
    QRectF box; // screen rectangle, halo included
    bool chosen = false;
};

QFont font(bool chosen);
// Where a polygon's label goes: the centroid of its largest ring, or the middle of its
// extent when the centroid falls outside the ring.
QPointF anchorOf(const Geometry &polygon);
// The chosen label first, then larger areas first; a label that would overlap one placed
// before it, or that does not fit inside its area, is left out.
QList<Placed> place(QList<Candidate> candidates, const QSizeF &viewport);
// The label's picture at `scale` pixels per point, of the size of its box.
QImage picture(const Placed &label, double scale);
void paint(QPainter &painter, const QList<Placed> &labels);

} // namespace MapLabels
