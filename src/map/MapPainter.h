#pragma once

#include <QColor>
#include <QImage>

class MapModel;

// The whole map (tiles, then the graphics layers) painted into one picture: the stand-in for
// the scene-graph nodes when the scene graph renders in software, which draws no custom
// geometry. `scale` maps viewport points to picture pixels.
namespace MapPainter {

QImage paintMap(MapModel &model, const QSize &size, const QColor &background, double scale);

} // namespace MapPainter
