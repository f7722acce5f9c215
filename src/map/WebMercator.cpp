/*
 * Converts longitude and latitude in degrees to spherical Mercator metres and back.
 */
#include "map/WebMercator.h"

#include <QtMath>

namespace {
constexpr double EarthRadius = 6378137.0;
}

namespace WebMercator {

QPointF fromGeographic(double longitude, double latitude)
{
    // y runs to infinity at the poles; this limit makes the world square, with y ending where x
    // does at 180 degrees.
    const double lat = qBound(-85.05112878, latitude, 85.05112878);
    const double x = EarthRadius * qDegreesToRadians(longitude);
    const double y = EarthRadius * std::log(std::tan(M_PI / 4.0 + qDegreesToRadians(lat) / 2.0));
    return {x, y};
}

QPointF toGeographic(const QPointF &m)
{
    const double lon = qRadiansToDegrees(m.x() / EarthRadius);
    const double lat = qRadiansToDegrees(2.0 * std::atan(std::exp(m.y() / EarthRadius)) - M_PI / 2.0);
    return {lon, lat};
}

} // namespace WebMercator
