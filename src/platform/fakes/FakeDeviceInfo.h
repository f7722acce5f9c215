/*
 * Returns preset device data that a test can change through the two public fields. They are
 * independent: a new height in one does not reach the other.
 */
#pragma once

#include "platform/DeviceInfo.h"

class FakeDeviceInfo : public DeviceInfo
{
public:
    DeviceFacts facts() const override { return current; }
    DeviceCharacteristics characteristics() const override { return currentCharacteristics; }
    /* Filled by position, so the values must follow the field order of DeviceFacts: height 1280,
       density 160, sensor present. */
    DeviceFacts current{QStringLiteral("Linux"), QStringLiteral("linux"), 1280, 160, true};
    DeviceCharacteristics currentCharacteristics{QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                                                 QStringLiteral("x86_64"),
                                                 QStringLiteral("linux"),
                                                 160,
                                                 1,
                                                 720,
                                                 1280,
                                                 QStringLiteral("dito"),
                                                 QStringLiteral("Qt 6.4.2")};
};
