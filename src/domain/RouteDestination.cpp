/*
 * Chooses the texts a route ends at: the record's two fields unchanged when neither is blank,
 * otherwise its point, converted to degrees if it is in Web Mercator.
 */
#include "domain/RouteDestination.h"

#include "core/StoredTexts.h"
#include "map/WebMercator.h"

RouteDestination RouteDestination::of(const SearchResultsResources &record)
{
    if (!record.lat.trimmed().isEmpty() && !record.longitude.trimmed().isEmpty())
        return {record.lat, record.longitude};
    if (record.point.isNull() || record.point.parts.value(0).isEmpty())
        return {QStringLiteral(""), QStringLiteral("")};
    const QPointF p = record.point.point();
    const QPointF degrees = Geometry::isWebMercator(record.point.wkid) ? WebMercator::toGeographic(p) : p;
    // Points hold longitude in x and latitude in y, hence the swap.
    return {StoredTexts::positionText(degrees.y()), StoredTexts::positionText(degrees.x())};
}
