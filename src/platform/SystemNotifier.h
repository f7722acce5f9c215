#pragma once

#include <QString>

// Shows a notification the way the system shows them, outside the app.
class SystemNotifier
{
public:
    virtual ~SystemNotifier() = default;
    // False when the system has no notification service to show it.
    virtual bool notify(const QString &title, const QString &text) = 0;
};
