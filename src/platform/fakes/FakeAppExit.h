/*
 * Counts the exit requests instead of ending the process.
 */
#pragma once

#include "platform/AppExit.h"

class FakeAppExit : public AppExit
{
public:
    void exit() override { ++exits; }
    int exits = 0;
};
