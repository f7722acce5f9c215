#include "screens/home/HomeConnectivity.h"

#include "core/Allodra.h"
#include "platform/Reachability.h"
#include "screens/home/HomeFrame.h"

void HomeConnectivity::check()
{
    Reachability &reachability = app().reachability();
    connect(&reachability, &Reachability::checked, this, &HomeConnectivity::announceStatus, Qt::UniqueConnection);
    reachability.check(app().settings().probeUrl);
}

void HomeConnectivity::announceStatus(bool reachable)
{
    emit checked(reachable);
    if (reachable)
        return;
    m_frame.openRestartAlert(QStringLiteral("Connessione"), QStringLiteral("Connessione assente!! \n Riavviare applicazione"));
}
