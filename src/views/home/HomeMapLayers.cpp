#include "views/home/HomeMapLayers.h"

void HomeMapLayers::registerBusListeners(EventBus &) {}
void HomeMapLayers::checkLocationService() {}
void HomeMapLayers::addLayers() {}
void HomeMapLayers::clearResourceLayers() {}
