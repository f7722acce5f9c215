#pragma once

#include "domain/SearchResults.h"

#include <QString>

// Where a route to a resource leads, as the texts stored for it.
struct RouteDestination
{
    QString latitude;
    QString longitude;

    // The record's latitude and longitude fields; when the layer fills them not both, the
    // record's map point in degrees, so that a place on the map can always be reached. Empty
    // texts for a record with neither.
    static RouteDestination of(const SearchResultsResources &record);
};
