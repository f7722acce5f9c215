#pragma once

#include "MapServerData.h"

#include <QList>
#include <QString>
#include <QUrlQuery>

// The spatial part of a feature query, as ArcGIS Server reads it: a point `geometry` (JSON
// {"x":..,"y":..} or "x,y") in `inSR` (4326, 102100 or 3857; the layer's own by default),
// `geometryType=esriGeometryPoint` and `spatialRel=esriSpatialRelIntersects`. A polygon
// intersects the point when the point lies inside it or within a centimetre of its boundary;
// a point feature when it stands within a centimetre of it.
namespace SpatialFilter {

// True when the query carries a geometry.
bool present(const QUrlQuery &query);
// Keeps the rows whose feature intersects the query's point; false with *error for a
// geometry, type, reference or relation this server does not take.
bool apply(const MapServerData::Layer &layer, const QUrlQuery &query, QList<int> *rows, QString *error);

} // namespace SpatialFilter
