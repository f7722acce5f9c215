#pragma once

#include "platform/NetworkChangeSource.h"

// Follows QNetworkInformation where a backend is available; silent otherwise.
class QtNetworkChangeSource : public NetworkChangeSource
{
    Q_OBJECT
public:
    using NetworkChangeSource::NetworkChangeSource;
    void start() override;

private:
    bool m_started = false;
};
