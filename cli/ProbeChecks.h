#pragma once

#include "core/Settings.h"

#include <QList>
#include <QString>

// One row of the probe: what was asked, where (secrets masked), and how it went.
struct ProbeCheck
{
    QString name;
    QString url;
    bool ok = false;
    int status = 0; // the HTTP status; 0 where there is none
    qint64 ms = 0;
    QString detail;
};

namespace ProbeChecks {

// Asks every server at once and waits for all answers; the rows come in a fixed order.
QList<ProbeCheck> runAll(const Settings &settings, int timeoutMs);

// The address as it may be shown: values of key-like query items replaced by "***".
QString masked(const QUrl &url);

} // namespace ProbeChecks
