#include "map/MapStyle.h"

namespace {
// A graphic without a symbol of its own still shows: grey, half see-through.
const QColor NoSymbolFill(120, 120, 120, 90);
const QColor NoSymbolLine(80, 80, 80, 220);
constexpr double NoSymbolWidth = 1.5;
constexpr double NoSymbolRadius = 6;
} // namespace

namespace MapStyle {

GraphicStyle of(const Graphic &graphic, bool chosen)
{
    const Symbol &s = graphic.symbol;
    GraphicStyle style;
    switch (s.type) {
    case Symbol::SimpleFill:
        style.fill = s.color;
        style.outline = s.outlineColor;
        style.outlineWidth = s.outlineWidth;
        break;
    case Symbol::SimpleLine:
        // A polygon given a line symbol shows its outline only.
        style.fill = Qt::transparent;
        style.outline = s.color;
        style.outlineWidth = s.width;
        break;
    case Symbol::SimpleMarker:
        style.markerColor = s.color;
        style.markerRadius = s.size / 2;
        style.outline = s.outlineColor;
        style.outlineWidth = s.outlineWidth;
        break;
    case Symbol::PictureMarker:
    case Symbol::None:
        style.fill = NoSymbolFill;
        style.outline = NoSymbolLine;
        style.outlineWidth = NoSymbolWidth;
        style.markerColor = NoSymbolLine;
        style.markerRadius = NoSymbolRadius;
        break;
    }
    if (s.type == Symbol::PictureMarker && !s.image.isNull()) {
        style.picture = &s.image;
        style.pictureSize = QSizeF(s.width, s.height);
    }
    const bool area = graphic.geometry.type == Geometry::Polygon;
    const bool point = graphic.geometry.type == Geometry::Point || graphic.geometry.type == Geometry::Multipoint;
    if (point && s.type != Symbol::SimpleMarker)
        style.outlineWidth = 0;
    if (chosen && area) {
        style.outline = ChosenOutline;
        style.outlineWidth = qMax(style.outlineWidth, 3.0) + 2;
        if (!style.hasFill())
            style.fill = ChosenTint;
    }
    return style;
}

} // namespace MapStyle
