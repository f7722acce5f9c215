/*
 * Wires an Allodra object to fakes, or to the replacements given, and can rebuild it on the same
 * data folder; the fakes belong to the TestApp, so their state outlasts a restart.
 */
#include "support/TestApp.h"

TestApp::TestApp(const Settings &s, Reachability *reachabilityOverride, QNetworkAccessManager *networkOverride,
                 const QString &dataDir)
    : settings(s)
    , m_reachability(reachabilityOverride ? reachabilityOverride : &reachability)
    , m_network(networkOverride ? networkOverride : &network)
    , m_dataDir(dataDir.isEmpty() ? m_dir.path() : dataDir)
{
    restart();
}

void TestApp::restart()
{
    AllodraServices services;
    services.settings = settings;
    services.dataDir = m_dataDir;
    services.network = m_network;
    services.device = &device;
    services.urlOpener = &urlOpener;
    services.appExit = &appExit;
    services.reachability = m_reachability;
    services.networkChange = &networkChange;
    // Null until driveClock() has been called.
    services.clock = m_driveClock ? &clock : nullptr;
    services.location = locationOverride ? locationOverride : &location;
    services.push = pushOverride ? pushOverride : &push;
    services.notifier = &notifier;
    services.pushPrompt = &pushPrompt;
    services.inForeground = [this] { return inForeground; };
    // The old app is destroyed before the new one is built, so the two never use the data folder
    // together.
    m_app.reset();
    m_app = std::make_unique<Allodra>(services);
}
