#pragma once

#include <QColor>
#include <QImage>
#include <QList>

class GraphicsLayer;
class MapModel;

// The whole map (tiles, then the graphics layers) painted into one picture: the stand-in for
// the scene-graph nodes when the scene graph renders in software, which draws no custom
// geometry. `scale` maps viewport points to picture pixels; `margin` (points) widens the
// picture on every side, so that a pan moves the picture instead of painting it again.
namespace MapPainter {

// The graphics of a layer in the order they are drawn: the chosen one last, above its
// neighbours' outlines.
QList<qsizetype> drawingOrder(const MapModel &model, const GraphicsLayer &layer);

QImage paintMap(MapModel &model, const QSizeF &viewport, const QColor &background, double scale, double margin = 0);

} // namespace MapPainter
