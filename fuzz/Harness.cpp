#include "Harness.h"

#include <QtGlobal>

void quietQt()
{
    // Fatal messages still abort inside Qt after the handler returns.
    static const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    (void)previous;
}
