#pragma once

#include "core/StoreKeys.h"
#include "support/SandboxConfig.h"

#include "SandboxServer.h"
#include "map/MapModel.h"
#include "screens/home/BasicMapHomeView.h"
#include "support/TestApp.h"

#include <QTemporaryDir>

#include <memory>

// A sandbox on a free port and a home view built on it without a screen; the map-load step
// runs when the base layer answers, as the layout would run it.
struct HomeFixture
{
    // `network` replaces the plain access manager, e.g. with a replaying one.
    explicit HomeFixture(const std::function<void(QByteArray &)> &editConfig = {}, QNetworkAccessManager *network = nullptr)
    {
        server.listen();
        settings = Settings::defaults(server.port());
        settings.layerConfigFile = writeConfigForPort(server.port(), dir.path());
        if (editConfig) {
            QFile f(settings.layerConfigFile);
            f.open(QIODevice::ReadOnly);
            QByteArray xml = f.readAll();
            f.close();
            editConfig(xml);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(xml);
        }
        app = std::make_unique<TestApp>(settings, nullptr, network);
    }

    void storeChoice(const QString &id, const QString &name, const QString &area)
    {
        EncryptedStore &s = app->app().encryptedStore();
        s.setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
        s.setText(StoreKeys::idComuneSelezionato, id);
        s.setText(StoreKeys::nomeComuneSelezionato, name);
        s.setText(StoreKeys::codiceAreaComuneSelezionato, area);
    }

    BasicMapHomeView &start()
    {
        view = std::make_unique<BasicMapHomeView>();
        view->setApp(&app->app());
        QObject::connect(view->map(), &MapModel::loaded, view.get(), &BasicMapHomeView::myMap_loadHandler);
        view->start();
        return *view;
    }

    SandboxServer server;
    QTemporaryDir dir;
    Settings settings;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<BasicMapHomeView> view;
};
