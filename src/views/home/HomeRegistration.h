#pragma once

#include "views/home/HomePart.h"

// Push authorisation and the device's registration with the chosen municipality.
class HomeRegistration : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;
    void registerBusListeners(EventBus &bus) override;
    // Reads the stored choice again; errors keep what the view had.
    void refreshStoredVar();
    void autorizePushNotification();
};
