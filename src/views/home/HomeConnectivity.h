#pragma once

#include "views/home/HomePart.h"

// Reachability checks of the probe page: a reachable network requests the alerts, an
// unreachable one asks the user to restart.
class HomeConnectivity : public HomePart
{
    Q_OBJECT
public:
    explicit HomeConnectivity(BasicMapHomeView &view);

    // Every check reports once and is judged by its own report, even when checks overlap.
    void check();
    void onNetworkChange();
    // What the latest report said; false until a check has reported.
    bool lastCheckReachable() const { return m_lastReachable; }

private:
    void announceStatus(bool reachable);

    bool m_lastReachable = false;
};
