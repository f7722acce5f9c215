#pragma once

#include "Registration.h"
#include "SandboxServer.h"
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/MessageBox.h"
#include "support/ReplayNetwork.h"
#include "support/SandboxConfig.h"
#include "support/TestApp.h"

#include <QTemporaryDir>

#include <memory>

// The home view on an app pointed at an in-process sandbox, through a replay network that
// passes requests to it unless the test queues an answer; the map has loaded.
struct HomeFixture
{
    HomeFixture()
        : server(std::make_unique<SandboxServer>())
    {
        server->listen(0);
        network.setPassThrough(true);
        Settings settings = Settings::defaults(server->port());
        settings.layerConfigFile = writeConfigForPort(server->port(), dir.path());
        test = std::make_unique<TestApp>(settings, nullptr, &network);
    }

    // Stores a chosen municipality, as an earlier run would have; the start-up content
    // request is left out (its answer's seam is emitted by the tests that want it).
    void storeChoice(const QString &name)
    {
        EncryptedStore &secure = test->app().encryptedStore();
        secure.setText(StoreKeys::registazioneEffettuata, QStringLiteral("1"));
        secure.setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
        secure.setText(StoreKeys::nomeComuneSelezionato, name);
        secure.setText(StoreKeys::idComuneSelezionato, QStringLiteral("1"));
        secure.setText(StoreKeys::codiceAreaComuneSelezionato, QStringLiteral("ITA1"));
    }

    BasicMapHomeView &start()
    {
        view = std::make_unique<BasicMapHomeView>();
        view->setApp(&test->app());
        view->start();
        view->myMap_loadHandler();
        return *view;
    }

    Registration &registration() const { return *Registration::of(*server); }
    MessageBox &box() const { return *view->titleWindow1(); }
    QString wsdlUrl() const { return server->baseUrl() + QString::fromLatin1(Registration::Path) + QStringLiteral("?wsdl"); }

    std::unique_ptr<SandboxServer> server;
    QTemporaryDir dir;
    ReplayNetwork network;
    std::unique_ptr<TestApp> test;
    std::unique_ptr<BasicMapHomeView> view;
};
