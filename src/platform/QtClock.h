#pragma once

#include "platform/Clock.h"

// Timers on the event loop's precise clock.
class QtClock : public Clock
{
public:
    ClockTimer *createTimer(QObject *parent) override;
};
