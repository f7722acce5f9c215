/*
 * Chooses which area names fit on the screen and draws them. A polygon's anchor comes from
 * anchorOf(); the caller turns it into a screen point for a candidate, place() filters the
 * candidates into boxes, and paint() draws a picture for each box. Measuring and drawing share
 * font() and the halo width, so a box has room for exactly what is drawn into it.
 */
#include "map/MapLabels.h"

#include "map/MapStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr double Halo = 3;       // points of halo around the letters
constexpr double Clearance = 4;  // points kept free between two labels
constexpr double FitWidth = 0.9; // share of the area's width a label may take
constexpr double FitHeight = 0.6;
constexpr double ChosenFitWidth = 1.3;
const QColor Ink(0x33, 0x2E, 0x2A);
const QColor HaloColour(255, 255, 255, 225);

// Shoelace formula, with j trailing i by one and starting at the last vertex to close the ring.
// The sign tells the winding direction. A ring that repeats its first vertex at the end gives the
// same area, because the extra term is zero.
double ringArea(const QList<QPointF> &r)
{
    double a = 0;
    for (qsizetype i = 0, j = r.size() - 1; i < r.size(); j = i++)
        a += r[j].x() * r[i].y() - r[i].x() * r[j].y();
    return a / 2;
}

QSizeF textSize(const QString &text, bool chosen)
{
    const QFontMetricsF metrics(MapLabels::font(chosen));
    return QSizeF(metrics.horizontalAdvance(text) + 2 * Halo, metrics.height() + 2 * Halo);
}

} // namespace

namespace MapLabels {

QFont font(bool chosen)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(chosen ? 14 : 12);
    f.setBold(chosen);
    return f;
}

QPointF anchorOf(const Geometry &polygon)
{
    const QList<QPointF> *largest = nullptr;
    double largestArea = 0;
    for (const QList<QPointF> &ring : polygon.parts) {
        const double a = std::abs(ringArea(ring));
        // Strictly greater than zero, so a ring without area is never chosen and the division by
        // the area below cannot be by zero.
        if (a > largestArea) {
            largestArea = a;
            largest = &ring;
        }
    }
    const QPointF middle = polygon.extent().center();
    if (!largest)
        return middle;
    const QList<QPointF> &r = *largest;
    double cx = 0, cy = 0;
    for (qsizetype i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        const double f = r[j].x() * r[i].y() - r[i].x() * r[j].y();
        cx += (r[j].x() + r[i].x()) * f;
        cy += (r[j].y() + r[i].y()) * f;
    }
    const double a = ringArea(r);
    // The sums and the area change sign together with the winding, so the signed area must be used
    // here. For the square (0, 0) to (2, 2) the area is 4 and cx is 24, giving 24 / 24 = 1.
    const QPointF centroid(cx / (6 * a), cy / (6 * a));
    return QPolygonF(r).containsPoint(centroid, Qt::OddEvenFill) ? centroid : middle;
}

QList<Placed> place(QList<Candidate> candidates, const QSizeF &viewport)
{
    // The order decides who wins a contested spot, since later labels yield to placed ones. The
    // stable sort keeps equal areas in their given order, so labels do not swap between redraws.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.chosen != b.chosen)
            return a.chosen;
        return a.areaSize.width() * a.areaSize.height() > b.areaSize.width() * b.areaSize.height();
    });
    const QRectF screen(QPointF(0, 0), viewport);
    QList<Placed> placed;
    for (const Candidate &c : std::as_const(candidates)) {
        if (c.text.trimmed().isEmpty())
            continue;
        const QSizeF size = textSize(c.text, c.chosen);
        // The chosen name may run a little over its outline rather than be missing.
        const double fitWidth = c.chosen ? ChosenFitWidth : FitWidth;
        // The size includes the halo. A text 84 wide and 14 high measures 90 by 20, and so needs
        // an area at least 100 wide and about 34 high, or about 70 wide when chosen.
        if (size.width() > c.areaSize.width() * fitWidth || size.height() > c.areaSize.height() * FitHeight)
            continue;
        const QRectF box(c.anchor - QPointF(size.width() / 2, size.height() / 2), size);
        // A label cut by the screen's edge is left out whole.
        if (!screen.contains(box))
            continue;
        // Only the new box is widened, so the gap between two labels is 4, not 8.
        const QRectF kept = box.adjusted(-Clearance, -Clearance, Clearance, Clearance);
        const bool clear = std::none_of(placed.cbegin(), placed.cend(), [&](const Placed &p) { return p.box.intersects(kept); });
        if (clear)
            placed.append({c.text, box, c.chosen});
    }
    return placed;
}

QImage picture(const Placed &label, double scale)
{
    // At least one pixel each way, as a painter cannot open on an empty image.
    QImage image((label.box.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QFont f = font(label.chosen);
    const QFontMetricsF metrics(f);
    QPainterPath path;
    path.addText(QPointF(Halo, Halo + metrics.ascent()), f, label.text);
    // The pen is centred on the letter's outline, so twice the halo's width leaves 3 points
    // outside. The half that falls inside is covered by the fill, which must therefore be drawn
    // second.
    p.setPen(QPen(HaloColour, 2 * Halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(label.chosen ? MapStyle::ChosenOutline.darker(140) : Ink);
    p.drawPath(path);
    return image;
}

void paint(QPainter &painter, const QList<Placed> &labels)
{
    // Rendering at the device's own scale keeps the letters sharp on dense screens, while the box
    // stays in painter coordinates.
    const double scale = painter.deviceTransform().m11();
    for (const Placed &l : labels)
        painter.drawImage(l.box, picture(l, scale > 0 ? scale : 1));
}

} // namespace MapLabels
