#include "platform/QtDeviceInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

DeviceFacts QtDeviceInfo::facts() const
{
    DeviceFacts f;
    f.systemText = QSysInfo::prettyProductName();
    // Android reports itself in the product type; other systems never contain "Android" there.
    f.makerText = QSysInfo::productType() == QLatin1String("android")
                      ? QStringLiteral("Android %1").arg(QSysInfo::productVersion())
                      : QSysInfo::productType();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        f.screenHeight = qRound(screen->size().height() * screen->devicePixelRatio());
        f.screenDpi = screen->physicalDotsPerInch();
    }
    return f;
}
