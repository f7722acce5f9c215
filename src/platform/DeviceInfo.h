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

class DeviceInfo
{
public:
    virtual ~DeviceInfo() = default;
    virtual DeviceFacts facts() const = 0;
};
