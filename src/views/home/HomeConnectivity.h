#pragma once

#include "views/home/HomePart.h"

// Reachability checks of the probe page: a reachable network requests the alerts, an
// unreachable one asks the user to restart.
class HomeConnectivity : public HomePart
{
    Q_OBJECT
public:
    explicit HomeConnectivity(BasicMapHomeView &view);

    void check();
    void onNetworkChange();

private:
    void announceStatus(bool reachable);
};
