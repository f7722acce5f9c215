#pragma once

#include "views/home/HomePart.h"

// The municipality boundaries, the list to choose from and the zoom to the chosen one.
class HomeMunicipalities : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;
    void registerBusListeners(EventBus &bus) override;
    void query();
    // Title "ALLODRA - " and the stored name; the map follows once the municipalities are drawn.
    void zoomComune();
};
