#pragma once

#include "views/home/HomePart.h"

#include <QtQml/qqmlregistration.h>

// The device's position on the map and the route to a place; it arrives with the location work.
class HomeLocation : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    using HomePart::HomePart;
    // Called once, when the map has loaded.
    void checkLocationService() {}
};
