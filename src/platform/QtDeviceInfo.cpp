/*
 * Answers both device queries from the running system, reading it anew on each call. The maker and
 * sensor setters feed facts(), and characteristics() takes its manufacturer from there. Without a
 * primary screen, the screen fields keep their struct defaults.
 */
#include "platform/QtDeviceInfo.h"

#include <QGuiApplication>
#include <QInputDevice>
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
    if (!m_maker.isEmpty())
        f.makerText = m_maker;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Qt gives the size in device-independent pixels: a height of 640 at ratio 2 makes 1280
        // physical pixels.
        f.screenHeight = qRound(screen->size().height() * screen->devicePixelRatio());
        f.screenDpi = screen->physicalDotsPerInch();
    }
    f.hasLocationSensor = m_locationSensor;
    return f;
}

namespace {

QString touchscreenType()
{
    bool stylus = false;
    for (const QInputDevice *device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            return QStringLiteral("dito");
        // Only remembered, since a touch screen later in the list still wins over a stylus.
        stylus = stylus || device->type() == QInputDevice::DeviceType::Stylus;
    }
    return stylus ? QStringLiteral("penna") : QStringLiteral("nessuno");
}

} // namespace

DeviceCharacteristics QtDeviceInfo::characteristics() const
{
    DeviceCharacteristics c;
    c.operatingSystem = QSysInfo::prettyProductName();
    c.cpu = QSysInfo::currentCpuArchitecture();
    // Taken through facts(), so a maker set with setMakerText() shows here too.
    c.manufacturer = facts().makerText;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const qreal ratio = screen->devicePixelRatio();
        c.dpi = screen->physicalDotsPerInch();
        // Horizontal over vertical density, 1 for square pixels; a vertical density of 0 also
        // gives 1 instead of a division by zero.
        c.pixelAspectRatio =
            screen->physicalDotsPerInchY() > 0 ? screen->physicalDotsPerInchX() / screen->physicalDotsPerInchY() : 1;
        c.screenResolutionX = qRound(screen->size().width() * ratio);
        c.screenResolutionY = qRound(screen->size().height() * ratio);
    }
    c.touchscreenType = touchscreenType();
    c.version = QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()));
    return c;
}
