#pragma once

#include "platform/DeviceInfo.h"

// Whether the device can give a position, which the route buttons need. A bool provider of
// our own until the location port answers it; the device facts answer it meanwhile.
class LocationSensor
{
public:
    virtual ~LocationSensor() = default;
    virtual bool hasLocationSensor() const = 0;
};

class DeviceLocationSensor : public LocationSensor
{
public:
    explicit DeviceLocationSensor(const DeviceInfo &device)
        : m_device(device)
    {
    }
    bool hasLocationSensor() const override { return m_device.facts().hasLocationSensor; }

private:
    const DeviceInfo &m_device;
};
