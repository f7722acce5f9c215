#pragma once

#include "map/GraphicsLayer.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

// How one graphic is drawn: its fill, its outline and its picture. Both renderers ask here,
// so the picture and the scene graph draw the same map.
struct GraphicStyle
{
    QColor fill;                     // polygons; transparent: not filled
    QColor outline;                  // polygons and polylines; the ring around a simple marker
    double outlineWidth = 0;         // points
    const QImage *picture = nullptr; // picture markers whose picture has arrived
    QSizeF pictureSize;
    QColor markerColor;      // simple markers, and markers without a picture
    double markerRadius = 0; // points

    bool hasFill() const { return fill.alpha() > 0; }
    bool hasOutline() const { return outlineWidth > 0 && outline.alpha() > 0; }
};

namespace MapStyle {

// The chosen municipality: a violet that no alert level and no button uses.
inline const QColor ChosenOutline{0x8E, 0x24, 0xAA};
inline const QColor ChosenTint{0x8E, 0x24, 0xAA, 22};

// The user's position: a blue dot in a broad white ring, with a light blue halo around it,
// large enough to find at a glance; both renderers draw it above the labels.
inline const QColor PositionDot{0x1A, 0x73, 0xE8};
constexpr double PositionSize = 44;     // points, halo included
constexpr double PositionDotRadius = 9; // points
constexpr double PositionRingRadius = 13;
Symbol positionMark();

// `chosen` marks the graphic with a stronger outline and a light tint.
GraphicStyle of(const Graphic &graphic, bool chosen = false);

} // namespace MapStyle
