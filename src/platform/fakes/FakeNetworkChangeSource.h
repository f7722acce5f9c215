/*
 * Notes that listening was started and sends the change signal when a test calls change().
 */
#pragma once

#include "platform/NetworkChangeSource.h"

class FakeNetworkChangeSource : public NetworkChangeSource
{
    Q_OBJECT
public:
    using NetworkChangeSource::NetworkChangeSource;
    void start() override { started = true; }
    void change() { emit networkChanged(); }
    bool started = false;
};
