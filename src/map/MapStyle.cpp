/*
 * Translates a graphic's symbol and geometry type into the colours, widths and picture to draw it
 * with. of() first takes the values from the symbol, then attaches a decoded picture, drops the
 * ring around points that have no simple marker, and last adds the highlight of a chosen polygon.
 * positionMark() paints the user's position as an ordinary picture symbol.
 */
#include "map/MapStyle.h"

#include <QPainter>

namespace {
// A graphic without a symbol of its own still shows: grey, half see-through.
const QColor NoSymbolFill(120, 120, 120, 90);
const QColor NoSymbolLine(80, 80, 80, 220);
constexpr double NoSymbolWidth = 1.5;
constexpr double NoSymbolRadius = 6;
} // namespace

namespace MapStyle {

// The picture is painted on the first call; later calls share its pixels, because QImage copies
// are implicitly shared.
Symbol positionMark()
{
    // Drawn once at twice its size: sharp on dense screens, smooth when scaled down.
    constexpr int Scale = 2;
    static const QImage picture = [] {
        // 44 points at scale 2 give 88 pixels a side, while the painter's scale lets the drawing
        // below stay in points.
        QImage image(QSize(int(PositionSize * Scale), int(PositionSize * Scale)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(Scale, Scale);
        p.setPen(Qt::NoPen);
        const QPointF c(PositionSize / 2, PositionSize / 2);
        const auto disc = [&](const QColor &colour, double radius) {
            p.setBrush(colour);
            p.drawEllipse(c, radius, radius);
        };
        // Painted from large to small, radii 22, 14, 13 and 9, since each disc covers the middle
        // of the one before.
        disc(QColor(PositionDot.red(), PositionDot.green(), PositionDot.blue(), 60), PositionSize / 2);
        // A thin dark rim keeps the white ring apart from light ground.
        disc(QColor(0, 0, 0, 90), PositionRingRadius + 1);
        disc(Qt::white, PositionRingRadius);
        disc(PositionDot, PositionDotRadius);
        return image;
    }();
    Symbol s;
    s.type = Symbol::PictureMarker;
    s.image = picture;
    s.width = PositionSize;
    s.height = PositionSize;
    return s;
}

// The style may point into graphic.symbol, so it must not outlive the graphic or a change of its
// symbol.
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
    // A picture marker starts with the fallback look, so it shows as a grey dot until its picture
    // is there.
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
    // Only polygons are highlighted. An outline of 1 becomes 5 and one of 4 becomes 6; the tint
    // goes in only where there is no visible fill, so a polygon's own colour stays readable.
    if (chosen && area) {
        style.outline = ChosenOutline;
        style.outlineWidth = qMax(style.outlineWidth, 3.0) + 2;
        if (!style.hasFill())
            style.fill = ChosenTint;
    }
    return style;
}

} // namespace MapStyle
