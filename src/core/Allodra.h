#pragma once

#include "core/EncryptedStore.h"
#include "core/EventBus.h"
#include "core/Settings.h"
#include "core/SharedStore.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AlertBanner;
class AppExit;
class Clock;
class DeviceInfo;
class LocationSource;
class PushClient;
class PushPermissionPrompt;
class NetworkChangeSource;
class QNetworkAccessManager;
class Reachability;
class SystemNotifier;
class UrlOpener;

// What the device and the deployment give the app; built once by the composition root.
struct AllodraServices
{
    Settings settings;
    QString dataDir; // where the two stores live
    QNetworkAccessManager *network = nullptr;
    DeviceInfo *device = nullptr;
    UrlOpener *urlOpener = nullptr;
    AppExit *appExit = nullptr;
    Reachability *reachability = nullptr;
    NetworkChangeSource *networkChange = nullptr;
    Clock *clock = nullptr;                     // the event loop's clock when none is given
    LocationSource *location = nullptr;         // the device's location source
    PushClient *push = nullptr;                 // the process's one push client
    PushPermissionPrompt *pushPrompt = nullptr; // shown by the layout while it asks; may be absent
    SystemNotifier *notifier = nullptr;         // the system's notifications; may be absent
    std::function<bool()> inForeground;         // the app is in front of the person; always, when not given
};

// The application object: the event bus the views talk through, the two stores, and the
// services every view is handed.
class Allodra : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the composition root")
    Q_MOC_INCLUDE("core/PushPermissionPrompt.h")
    Q_MOC_INCLUDE("core/AlertBanner.h")
    Q_PROPERTY(PushPermissionPrompt *pushPrompt READ pushPrompt CONSTANT)
    Q_PROPERTY(AlertBanner *alertBanner READ alertBanner CONSTANT)
public:
    explicit Allodra(const AllodraServices &services, QObject *parent = nullptr);
    ~Allodra() override;

    EventBus &bus() { return m_bus; }
    Q_INVOKABLE void dispatchEvent(const QString &event, const QString &payload = QString());

    // Every opener of a name shares one map.
    SharedStore *sharedStore(const QString &name = QStringLiteral("Ricerche"));
    EncryptedStore &encryptedStore() { return m_encrypted; }

    const Settings &settings() const { return m_services.settings; }
    // Where the app keeps its files.
    QString dataDir() const { return m_services.dataDir; }
    QNetworkAccessManager *network() const { return m_services.network; }
    DeviceInfo &device() const { return *m_services.device; }
    UrlOpener &urlOpener() const { return *m_services.urlOpener; }
    AppExit &appExit() const { return *m_services.appExit; }
    Reachability &reachability() const { return *m_services.reachability; }
    NetworkChangeSource &networkChange() const { return *m_services.networkChange; }
    Clock &clock() const { return *m_services.clock; }
    LocationSource &location() const { return *m_services.location; }
    PushClient &push() const { return *m_services.push; }
    // Null where the composition root gave none (tools, benchmarks).
    LocationSource *locationSource() const { return m_services.location; }
    PushClient *pushClient() const { return m_services.push; }
    PushPermissionPrompt *pushPrompt() const { return m_services.pushPrompt; }
    // Where pushed alerts show in the app; it also keeps the time of the last one.
    AlertBanner *alertBanner() const { return m_banner; }

    // A one-finger swipe made anywhere on screen (dx and dy -1, 0 or +1); the views whose
    // viewers cover the screen hear it here.
    Q_INVOKABLE void swipe(int dx, int dy) { emit swiped(dx, dy); }

signals:
    void swiped(int dx, int dy);

private:
    AllodraServices m_services;
    EventBus m_bus;
    EncryptedStore m_encrypted;
    QHash<QString, SharedStore *> m_sharedStores;
    std::unique_ptr<Clock> m_ownClock;
    AlertBanner *m_banner = nullptr;
};
