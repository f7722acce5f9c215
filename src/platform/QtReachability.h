#pragma once

#include "platform/Reachability.h"

class QNetworkAccessManager;

// Reachable when the probe page answers with a success status within the time-out.
class QtReachability : public Reachability
{
    Q_OBJECT
public:
    explicit QtReachability(QNetworkAccessManager *network, int timeoutMs = 10000, QObject *parent = nullptr);
    void check(const QUrl &probe) override;

private:
    QNetworkAccessManager *m_network;
    int m_timeoutMs;
};
