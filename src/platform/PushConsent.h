#pragma once

#include <functional>

// Asks the user, once, whether the app may receive notifications; the desktop's stand-in for
// the system's permission prompt of a phone.
class PushConsent
{
public:
    virtual ~PushConsent() = default;
    virtual void askPushConsent(std::function<void(bool granted)> answer) = 0;
};
