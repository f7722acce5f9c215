#pragma once

#include <QColor>
#include <QImage>

class MapModel;

// The whole map (tiles, then the graphics layers) painted into one picture: the stand-in for
// the scene-graph nodes when the scene graph renders in software, which draws no custom
// geometry. `scale` maps viewport points to picture pixels; `margin` (points) widens the
// picture on every side, so that a pan moves the picture instead of painting it again.
namespace MapPainter {

QImage paintMap(MapModel &model, const QSizeF &viewport, const QColor &background, double scale, double margin = 0);

} // namespace MapPainter
