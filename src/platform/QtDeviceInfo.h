#pragma once

#include "platform/DeviceInfo.h"

// Device facts from QSysInfo, the primary screen and the input devices. Whether there is a
// location sensor is the location source's to say; the composition root passes it on.
class QtDeviceInfo : public DeviceInfo
{
public:
    DeviceFacts facts() const override;
    DeviceCharacteristics characteristics() const override;
    void setLocationSensor(bool present) { m_locationSensor = present; }

private:
    bool m_locationSensor = false;
};
