#pragma once

#include "platform/DeviceInfo.h"

class FakeDeviceInfo : public DeviceInfo
{
public:
    DeviceFacts facts() const override { return current; }
    DeviceFacts current{QStringLiteral("Linux"), QStringLiteral("linux"), 1280, 160, true};
};
