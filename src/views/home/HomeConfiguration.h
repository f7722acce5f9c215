#pragma once

#include "views/home/HomePart.h"

// The layer configuration file behind the map.
class HomeConfiguration : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;
    // Reads the layer configuration; once read it chains into the municipality query.
    void load();
};
