#include "net/StartupTrace.h"

#include <QElapsedTimer>

Q_LOGGING_CATEGORY(lcStartup, "allodra.startup", QtWarningMsg)

void StartupTrace::mark(const char *what, const QString &detail)
{
    if (!lcStartup().isDebugEnabled())
        return;
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    qCDebug(lcStartup).noquote() << QString::number(double(since.nsecsElapsed()) / 1e6, 'f', 2) << what << detail;
}
