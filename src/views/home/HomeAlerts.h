#pragma once

#include "views/home/HomePart.h"

// The alert bulletin of the chosen municipality's areas and the alert panel.
class HomeAlerts : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;
    void registerBusListeners(EventBus &bus) override;
    void requestFeed();
};
