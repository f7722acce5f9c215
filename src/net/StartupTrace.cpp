/*
 * Logs each mark with the milliseconds passed since the first enabled one, so the first prints
 * almost zero; with debug output off, a mark returns before it starts the clock.
 */
#include "net/StartupTrace.h"

#include <QElapsedTimer>

Q_LOGGING_CATEGORY(lcStartup, "allodra.startup", QtWarningMsg)

void StartupTrace::mark(const char *what, const QString &detail)
{
    if (!lcStartup().isDebugEnabled())
        return;
    // Started by the first mark, whichever thread makes it.
    static const QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    const QString at = QString::number(double(since.nsecsElapsed()) / 1e6, 'f', 2);
    if (detail.isEmpty())
        qCDebug(lcStartup).noquote() << at << what;
    else
        qCDebug(lcStartup).noquote() << at << what << detail;
}
