#pragma once

#include "views/home/HomePart.h"

// The content request sent at start-up for a stored municipality.
class HomeStartupContent : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;
    // The stored municipality's content node, for its weather-forecast link.
    void request(const QString &id, const QString &name);
};
