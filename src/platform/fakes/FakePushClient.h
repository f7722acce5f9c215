/*
 * Stands in for push registration, the consent question and system notifications. Requests are
 * counted or recorded, and the replies come when a test triggers them, except notify(), which
 * reports success at once.
 */
#pragma once

#include "platform/PushClient.h"
#include "platform/PushConsent.h"
#include "platform/SystemNotifier.h"

#include <QList>

// A push client that tests drive: counts the register requests and emits what they ask.
class FakePushClient : public PushClient
{
    Q_OBJECT
public:
    using PushClient::PushClient;
    void registerForPushNotifications() override { ++registerRequests; }

    void deliverToken(const QString &token) { emit tokenReceived(token); }
    void refuse(const QString &message) { emit refused(message); }
    void deliverNotification(const PushNotification &n) { emit notificationReceived(n); }

    int registerRequests = 0;
};

// Keeps the question until the test answers it.
class FakePushConsent : public PushConsent
{
public:
    void askPushConsent(std::function<void(bool)> answer) override
    {
        ++asked;
        // A new question replaces one still waiting, whose callback is then dropped.
        pending = std::move(answer);
    }
    void answer(bool granted)
    {
        // Emptied before the call, so a second answer does nothing and the callback may ask again.
        if (auto a = std::exchange(pending, nullptr))
            a(granted);
    }
    int asked = 0;
    std::function<void(bool)> pending;
};

class FakeSystemNotifier : public SystemNotifier
{
public:
    bool notify(const QString &title, const QString &text) override
    {
        shown.append({title, text});
        return true;
    }
    QList<std::pair<QString, QString>> shown;
};
