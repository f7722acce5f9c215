#pragma once

#include "screens/home/HomePart.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

class Reachability;

// Reachability checks of the probe page: an unreachable network asks the user to restart;
// every report is announced to whoever depends on it.
class HomeConnectivity : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    HomeConnectivity(HomeFrame &frame, Reachability &reachability, const QUrl &probeUrl, QObject *parent);

    // Every check reports once and is judged by its own report, even when checks overlap.
    void check();
    void onNetworkChange() { check(); }

signals:
    void checked(bool reachable);

private:
    void announceStatus(bool reachable);

    Reachability &m_reachability;
    QUrl m_probeUrl;
};
