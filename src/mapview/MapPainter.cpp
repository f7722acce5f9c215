/*
 * Paints the map with QPainter into a single image, from the back forwards: tiles, visible layers,
 * labels and finally the position layer. paintMap() sets up a painter whose coordinates are
 * viewport points, so the helpers can use the model's toScreen() results unchanged. The helpers
 * share that painter, and its opacity and render hints carry over from one step to the next, which
 * makes the order of calls matter. drawingOrder() also serves the scene-graph nodes, so both ways
 * of drawing stack fills and outlines alike.
 */
#include "mapview/MapPainter.h"

#include "map/MapModel.h"
#include "map/MapStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace MapPainter {

// Returns indices into layer.graphics(), not copies. With four graphics and index 1 chosen the
// result is 0, 2, 3, 1.
QList<qsizetype> drawingOrder(const MapModel &model, const GraphicsLayer &layer)
{
    QList<qsizetype> order;
    order.reserve(layer.graphics().size());
    // Room for one index: the function relies on a layer having at most one chosen graphic. -1
    // means none.
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < layer.graphics().size(); ++i) {
        if (model.isChosen(&layer, i))
            chosen = i;
        else
            order.append(i);
    }
    if (chosen >= 0)
        order.append(chosen);
    return order;
}

namespace {

// Vertices closer than `minStep` points to the last one kept are left out: below half a
// pixel they change nothing on the picture, yet the stroker pays for every one of them.
QPainterPath pathOf(const MapModel &model, const Geometry &g, bool close, double minStep)
{
    QPainterPath path;
    for (const QList<QPointF> &part : g.parts) {
        QPointF last;
        // The first and last vertices are kept whatever the spacing. With a step of 0.5 and
        // vertices at 0, 0.2, 0.4, 0.6 and 0.7, those at 0, 0.6 and 0.7 remain. The distance is
        // the sum of both axes, which needs no square root.
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QPointF s = model.toScreen(part[i]);
            if (i == 0) {
                path.moveTo(s);
                last = s;
            } else if (i + 1 == part.size() || std::abs(s.x() - last.x()) + std::abs(s.y() - last.y()) >= minStep) {
                path.lineTo(s);
                last = s;
            }
        }
        // Joins the end of each ring to its start, so the outline has no gap where the data does
        // not repeat the first vertex.
        if (close)
            path.closeSubpath();
    }
    return path;
}

void paintLayer(QPainter &p, const MapModel &model, const GraphicsLayer &layer, const QRectF &visible, double minStep)
{
    // Stays set on the painter after the return; the caller has to reset it before drawing
    // anything else. It applies to each shape by itself, so overlapping shapes show through one
    // another.
    p.setOpacity(layer.opacity());
    const QList<Graphic> &graphics = layer.graphics();
    for (qsizetype i : drawingOrder(model, layer)) {
        const Graphic &g = graphics.at(i);
        const GraphicStyle style = MapStyle::of(g, model.isChosen(&layer, i));
        if (g.geometry.type == Geometry::Polygon || g.geometry.type == Geometry::Polyline) {
            const bool polygon = g.geometry.type == Geometry::Polygon;
            const QPainterPath path = pathOf(model, g.geometry, polygon, minStep);
            if (!path.boundingRect().intersects(visible))
                continue;
            // The fill goes first, as the inner half of the outline lies over it.
            if (polygon && style.hasFill())
                p.fillPath(path, style.fill);
            if (style.hasOutline()) {
                p.setBrush(Qt::NoBrush);
                // Width is in points and grows with the painter's scale: 3 points at scale 2 cover
                // 6 pixels.
                p.setPen(QPen(style.outline, style.outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawPath(path);
            }
            continue;
        }
        for (const QPointF &m : g.geometry.parts.value(0)) {
            const QPointF c = model.toScreen(m);
            if (!visible.contains(c))
                continue;
            if (style.picture) {
                const QSizeF size = style.pictureSize;
                p.drawImage(QRectF(c - QPointF(size.width() / 2, size.height() / 2), size), *style.picture);
                continue;
            }
            p.setPen(Qt::NoPen);
            // A larger disc underneath serves as the outline; the marker drawn over it leaves a
            // ring of outlineWidth.
            if (style.hasOutline()) {
                p.setBrush(style.outline);
                p.drawEllipse(c, style.markerRadius + style.outlineWidth, style.markerRadius + style.outlineWidth);
            }
            p.setBrush(style.markerColor);
            p.drawEllipse(c, style.markerRadius, style.markerRadius);
        }
    }
}

} // namespace

static void paintTiles(QPainter &p, MapModel &model, double margin)
{
    TiledLayer &base = model.baseLayer();
    if (!base.isLoaded())
        return;
    const TileScheme &s = base.scheme();
    // The margin in metres: 100 points at 10 metres a point widen the extent by 1000 metres on
    // each side.
    const double m = margin * model.resolution();
    const TileScheme::Range r = s.cover(model.extent().adjusted(-m, -m, m, m), model.resolution());
    if (!r.isSane())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = qMax(0, r.row0); row <= r.row1; ++row) {
        for (int col = qMax(0, r.col0); col <= r.col1; ++col) {
            // A tile that is not cached leaves the background showing.
            const QImage *image = base.cachedTile(r.lod.level, row, col);
            if (!image)
                continue;
            const QRectF tile = r.tileRect(s.origin, row, col);
            p.drawImage(QRectF(model.toScreen(QPointF(tile.left(), tile.bottom())),
                               model.toScreen(QPointF(tile.right(), tile.top()))),
                        *image);
        }
    }
}

QImage paintMap(MapModel &model, const QSizeF &viewport, const QColor &background, double scale, double margin)
{
    const QSizeF points = viewport + QSizeF(2 * margin, 2 * margin);
    // Over an opaque background nothing shows through: three bytes a pixel hold the picture,
    // the largest one the map keeps.
    const QImage::Format format = background.alpha() == 255 ? QImage::Format_RGB888 : QImage::Format_ARGB32_Premultiplied;
    // At least one pixel each way, because a painter cannot work on an empty image.
    QImage image((points * scale).toSize().expandedTo(QSize(1, 1)), format);
    image.fill(background);
    QPainter p(&image);
    // Scale before translate, so the margin counts in points: with scale 2 and margin 100,
    // viewport point (0, 0) falls on pixel (200, 200).
    p.scale(scale, scale);
    p.translate(margin, margin);
    paintTiles(p, model, margin);
    // Switched on after the tiles, whose edges would otherwise be blended with the background and
    // show as seams.
    p.setRenderHint(QPainter::Antialiasing);
    // In viewport points, with 64 to spare beyond the margin: a 400-point width and a margin of
    // 100 give -164 to 564.
    const QRectF visible(QPointF(-margin - 64, -margin - 64), points + QSizeF(128, 128));
    // Half a picture pixel in points, 0.25 at scale 2.
    const double minStep = 0.5 / scale;
    for (const GraphicsLayer *layer : model.layers()) {
        if (layer->isVisible())
            paintLayer(p, model, *layer, visible, minStep);
    }
    // Undoes the last layer's opacity, which would fade the labels too.
    p.setOpacity(1);
    MapLabels::paint(p, model.labels());
    // The position mark must never hide under a name.
    if (model.positionLayer()->isVisible())
        paintLayer(p, model, *model.positionLayer(), visible, minStep);
    return image;
}

} // namespace MapPainter
