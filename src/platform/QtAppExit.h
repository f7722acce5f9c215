/*
 * Quits the Qt application through a queued call, so exit() returns to its caller first.
 */
#pragma once

#include "platform/AppExit.h"

class QtAppExit : public AppExit
{
public:
    void exit() override;
};
