#include "platform/QtAppExit.h"

#include <QCoreApplication>
#include <QMetaObject>

void QtAppExit::exit()
{
    // Queued, so that the handler that asked for it finishes first.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
