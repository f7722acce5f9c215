#include "mapview/MapPainter.h"

#include "map/MapModel.h"

#include <QPainter>
#include <QPainterPath>

namespace MapPainter {

namespace {

QPainterPath pathOf(const MapModel &model, const Geometry &g, bool close)
{
    QPainterPath path;
    for (const QList<QPointF> &part : g.parts) {
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QPointF s = model.toScreen(part[i]);
            if (i == 0)
                path.moveTo(s);
            else
                path.lineTo(s);
        }
        if (close)
            path.closeSubpath();
    }
    return path;
}

void paintLayer(QPainter &p, const MapModel &model, const GraphicsLayer &layer, const QRectF &visible)
{
    p.setOpacity(layer.opacity());
    for (const Graphic &g : layer.graphics()) {
        const Symbol &s = g.symbol;
        if (g.geometry.type == Geometry::Polygon || g.geometry.type == Geometry::Polyline) {
            const bool polygon = g.geometry.type == Geometry::Polygon;
            const QPainterPath path = pathOf(model, g.geometry, polygon);
            if (!path.boundingRect().intersects(visible))
                continue;
            QColor fill(120, 120, 120, 90), line(80, 80, 80, 220);
            double width = 1.5;
            if (s.type == Symbol::SimpleFill) {
                fill = s.color;
                line = s.outlineColor;
                width = s.outlineWidth;
            } else if (s.type == Symbol::SimpleLine) {
                line = s.color;
                width = s.width;
            }
            if (polygon && fill.alpha() > 0)
                p.fillPath(path, fill);
            if (width > 0 && line.alpha() > 0) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(line, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawPath(path);
            }
            continue;
        }
        for (const QPointF &m : g.geometry.parts.value(0)) {
            const QPointF c = model.toScreen(m);
            if (!visible.contains(c))
                continue;
            if (s.type == Symbol::PictureMarker && !s.image.isNull()) {
                p.drawImage(QRectF(c.x() - s.width / 2, c.y() - s.height / 2, s.width, s.height), s.image);
                continue;
            }
            const double r = s.type == Symbol::SimpleMarker ? s.size / 2 : 6;
            p.setPen(s.outlineWidth > 0 ? QPen(s.outlineColor, s.outlineWidth) : QPen(Qt::NoPen));
            p.setBrush(s.type == Symbol::SimpleMarker ? s.color : QColor(80, 80, 80, 220));
            p.drawEllipse(c, r, r);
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
    const double m = margin * model.resolution();
    const TileScheme::Range r = s.cover(model.extent().adjusted(-m, -m, m, m), model.resolution());
    if (!r.isSane())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = qMax(0, r.row0); row <= r.row1; ++row) {
        for (int col = qMax(0, r.col0); col <= r.col1; ++col) {
            const QImage *image = base.cachedTile(r.lod.level, row, col);
            if (!image)
                continue;
            const QRectF tile = r.tileRect(s.origin, row, col);
            p.drawImage(QRectF(model.toScreen(QPointF(tile.left(), tile.bottom())), model.toScreen(QPointF(tile.right(), tile.top()))),
                        *image);
        }
    }
}

QImage paintMap(MapModel &model, const QSizeF &viewport, const QColor &background, double scale, double margin)
{
    const QSizeF points = viewport + QSizeF(2 * margin, 2 * margin);
    QImage image((points * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.scale(scale, scale);
    p.translate(margin, margin);
    paintTiles(p, model, margin);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF visible(QPointF(-margin - 64, -margin - 64), points + QSizeF(128, 128));
    for (const GraphicsLayer *layer : model.layers()) {
        if (layer->isVisible())
            paintLayer(p, model, *layer, visible);
    }
    if (model.positionLayer()->isVisible())
        paintLayer(p, model, *model.positionLayer(), visible);
    return image;
}

} // namespace MapPainter
