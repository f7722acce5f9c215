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
    // The maker to report instead of the system's own (empty: the system's), so that the
    // desktop can run as a given phone.
    void setMakerText(const QString &maker) { m_maker = maker; }

private:
    bool m_locationSensor = false;
    QString m_maker;
};
