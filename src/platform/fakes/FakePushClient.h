/*
 * Stands in for the push client, the consent question and the system notifier. Each fake records
 * what it is asked in public fields, and the test sets its state or triggers the answers by hand.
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
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool on) override
    {
        // Signals only a real change; it neither touches connected nor delivers a token.
        if (std::exchange(enabled, on) != on)
            emit enabledChanged();
    }
    bool isConnected() const override { return connected; }
    bool requestTestMessage(const QString &id) override
    {
        // Recorded even when not connected; testMessageReceived is left for the test to emit.
        testsAsked.append(id);
        return connected;
    }

    void deliverToken(const QString &token)
    {
        // Same order as the contract of PushClient, but both on the caller's thread.
        emit tokenArrived(token);
        emit tokenReceived(token);
    }
    void refuse(const QString &message) { emit refused(message); }
    void deliverNotification(const PushNotification &n) { emit notificationReceived(n); }

    int registerRequests = 0;
    bool enabled = true;
    bool connected = false;
    QStringList testsAsked;
};

// Keeps the question until the test answers it.
class FakePushConsent : public PushConsent
{
public:
    void askPushConsent(std::function<void(bool)> answer) override
    {
        ++asked;
        // A second question replaces an unanswered one, whose callback is then never called.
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
        // A refused notification is not recorded in shown.
        if (!available)
            return false;
        shown.append({title, text});
        return true;
    }
    bool available = true; // false: no notification service on this system
    QList<std::pair<QString, QString>> shown;
};
