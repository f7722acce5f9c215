/*
 * Asks for a check of the probe page and turns its report into a signal, followed by a restart
 * message when the page was not reached.
 */
#include "screens/home/HomeConnectivity.h"

#include "platform/Reachability.h"
#include "screens/home/HomeFrame.h"

HomeConnectivity::HomeConnectivity(HomeFrame &frame, Reachability &reachability, const QUrl &probeUrl, QObject *parent)
    : HomePart(frame, parent)
    , m_reachability(reachability)
    , m_probeUrl(probeUrl)
{
}

void HomeConnectivity::check()
{
    // Unique, so that repeated checks keep one connection and a report is not announced several
    // times over.
    connect(&m_reachability, &Reachability::checked, this, &HomeConnectivity::announceStatus, Qt::UniqueConnection);
    m_reachability.check(m_probeUrl);
}

void HomeConnectivity::announceStatus(bool reachable)
{
    emit checked(reachable);
    if (reachable)
        return;
    m_frame.openRestartAlert(QStringLiteral("Connessione"), QStringLiteral("Connessione assente!! \n Riavviare applicazione"));
}
