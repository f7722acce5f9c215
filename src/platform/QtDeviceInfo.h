#pragma once

#include "platform/DeviceInfo.h"

// Device facts from QSysInfo and the primary screen.
class QtDeviceInfo : public DeviceInfo
{
public:
    DeviceFacts facts() const override;
};
