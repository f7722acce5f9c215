#pragma once

#include "views/home/HomePart.h"

// The seven overlay layers of the map and the location service.
class HomeMapLayers : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;
    void registerBusListeners(EventBus &bus) override;
    void checkLocationService();
    void addLayers();
    void clearResourceLayers();
};
