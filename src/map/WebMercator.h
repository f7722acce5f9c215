#pragma once

#include <QPointF>

// Spherical Web Mercator (WKID 102100 / 3857) in metres.
namespace WebMercator {

QPointF fromGeographic(double longitude, double latitude);
QPointF toGeographic(const QPointF &mercator);

} // namespace WebMercator
