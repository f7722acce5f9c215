#pragma once

#include "core/Allodra.h"
#include "platform/DeviceInfo.h"
#include "platform/LocationSource.h"

#include <memory>

// Whether the device can give a position, which the route buttons and the emergency page's
// position button need.
class LocationSensor
{
public:
    virtual ~LocationSensor() = default;
    virtual bool hasLocationSensor() const = 0;
};

// The location port answers: a device without a location source has no sensor.
class SourceLocationSensor : public LocationSensor
{
public:
    explicit SourceLocationSensor(const LocationSource &source)
        : m_source(source)
    {
    }
    bool hasLocationSensor() const override { return m_source.hasLocationSupport(); }

private:
    const LocationSource &m_source;
};

// Where no location port was given, the device facts answer.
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

inline std::shared_ptr<LocationSensor> locationSensorOf(const Allodra &app)
{
    if (const LocationSource *source = app.locationSource())
        return std::make_shared<SourceLocationSensor>(*source);
    return std::make_shared<DeviceLocationSensor>(app.device());
}
