/*
 * Runs a reachability check and acts on its report: a good one requests the bulletin, a bad one
 * marks the view for restart and opens a box.
 */
#include "views/home/HomeConnectivity.h"

#include "core/Allodra.h"
#include "platform/Reachability.h"
#include "views/BasicMapHomeView.h"
#include "views/home/HomeAlerts.h"

HomeConnectivity::HomeConnectivity(BasicMapHomeView &view)
    : HomePart(view)
{
}

void HomeConnectivity::check()
{
    Reachability &reachability = app().reachability();
    // Checks can repeat, and without UniqueConnection a second one would make each report run
    // announceStatus twice.
    connect(&reachability, &Reachability::checked, this, &HomeConnectivity::announceStatus, Qt::UniqueConnection);
    reachability.check(app().settings().probeUrl);
}

void HomeConnectivity::onNetworkChange()
{
    check();
}

void HomeConnectivity::announceStatus(bool reachable)
{
    m_lastReachable = reachable;
    if (reachable) {
        m_view.alerts().requestFeed();
        return;
    }
    // Closing the box ends the app, whatever it shows by then.
    m_view._restart = true;
    m_view.openAlert(QStringLiteral("Connessione"), QStringLiteral("Connessione assente!! \n Riavviare applicazione"));
}
