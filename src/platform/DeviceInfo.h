#pragma once

#include <QString>

// What the device says about itself; read anew each time a view applies its picture rule.
struct DeviceFacts
{
    QString systemText;
    QString makerText;
    int screenHeight = 0; // pixels
    double screenDpi = 0;
    bool hasLocationSensor = false;
};

// What the emergency page lists about the device.
struct DeviceCharacteristics
{
    QString operatingSystem; // name and version
    QString cpu;             // processor architecture
    QString manufacturer;
    double dpi = 0;
    double pixelAspectRatio = 1;
    int screenResolutionX = 0; // pixels
    int screenResolutionY = 0;
    QString touchscreenType; // "dito", "penna" or "nessuno"
    QString version;         // of the platform the app runs on
};

class DeviceInfo
{
public:
    virtual ~DeviceInfo() = default;
    virtual DeviceFacts facts() const = 0;
    virtual DeviceCharacteristics characteristics() const = 0;
};
