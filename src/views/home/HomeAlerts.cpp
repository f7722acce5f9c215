#include "views/home/HomeAlerts.h"

void HomeAlerts::registerBusListeners(EventBus &) {}
void HomeAlerts::requestFeed() {}
