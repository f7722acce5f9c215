#pragma once

#include "domain/FeatureWalk.h"
#include "domain/LayerConfiguration.h"
#include "map/MapServiceLayer.h"

#include <memory>

// One entry of `configSearchLayer`: the configured layer, its map-service handle and the
// coded-value domains found in it during the run.
struct LayerRecord
{
    ConfigLayer config;
    MapServiceLayer *layer = nullptr; // owned by the configuration part
    std::shared_ptr<DomainCache> domains = std::make_shared<DomainCache>();
};
