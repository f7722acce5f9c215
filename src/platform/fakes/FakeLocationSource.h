#pragma once

#include "platform/LocationSource.h"

// A location source that tests drive: support, access and the fixes are set by hand.
class FakeLocationSource : public LocationSource
{
    Q_OBJECT
public:
    using LocationSource::LocationSource;

    bool hasLocationSupport() const override { return supported; }
    Access access() const override { return currentAccess; }
    void startListening() override
    {
        ++startRequests;
        listening = true;
    }
    void stopListening() override { listening = false; }
    bool isListening() const override { return listening; }

    void setAccess(Access a)
    {
        currentAccess = a;
        emit accessChanged();
    }
    // Delivers a fix only to a listener, as a real source would.
    void deliver(std::optional<double> latitude, std::optional<double> longitude)
    {
        if (listening && currentAccess == Access::Available)
            emit fixReceived(LocationFix{latitude, longitude});
    }

    bool supported = true;
    Access currentAccess = Access::Available;
    bool listening = false;
    int startRequests = 0;
};
