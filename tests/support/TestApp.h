#pragma once

#include "core/Allodra.h"
#include "core/PushPermissionPrompt.h"
#include "platform/fakes/FakeAppExit.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeDeviceInfo.h"
#include "platform/fakes/FakeLocationSource.h"
#include "platform/fakes/FakeNetworkChangeSource.h"
#include "platform/fakes/FakePushClient.h"
#include "platform/fakes/FakeReachability.h"
#include "platform/fakes/FakeUrlOpener.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <memory>

// An application object on fakes and a private data folder; restart() builds a new one on
// the same folder, as the next run of the app would.
class TestApp
{
public:
    // `reachability` replaces the fake probe check, e.g. with the real one on a sandbox;
    // `network` replaces the plain access manager, e.g. with a replaying one.
    // `dataDir` replaces the private data folder, e.g. with one prepared by another process.
    explicit TestApp(const Settings &settings = Settings::defaults(), Reachability *reachability = nullptr,
                     QNetworkAccessManager *network = nullptr, const QString &dataDir = QString());

    Allodra &app() { return *m_app; }
    Allodra *operator->() { return m_app.get(); }
    void restart();
    // From now on the views' timers run on `clock`, which only the test advances.
    void driveClock()
    {
        m_driveClock = true;
        restart();
    }
    QString dataDir() const { return m_dataDir; }
    Settings settings;

    QNetworkAccessManager network;
    FakeDeviceInfo device;
    FakeUrlOpener urlOpener;
    FakeAppExit appExit;
    FakeReachability reachability;
    FakeNetworkChangeSource networkChange;
    FakeClock clock;
    FakeLocationSource location;
    FakePushClient push;
    FakeSystemNotifier notifier;
    PushPermissionPrompt pushPrompt; // the layout's question, opened by askPushConsent()
    bool inForeground = true;        // the app in front of the person, as the banner sees it
    // The real location source or push client instead of the fakes, from the next restart().
    LocationSource *locationOverride = nullptr;
    PushClient *pushOverride = nullptr;

private:
    Reachability *m_reachability;
    bool m_driveClock = false;
    QNetworkAccessManager *m_network;
    QTemporaryDir m_dir;
    QString m_dataDir;
    std::unique_ptr<Allodra> m_app;
};
