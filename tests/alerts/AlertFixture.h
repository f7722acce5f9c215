#pragma once

#include "domain/LayerConfiguration.h"
#include "support/TestApp.h"

#include "SandboxServer.h"

#include <QStringList>

#include <memory>

// The sandbox on a free port and an app pointed at it, with a municipality chosen in areas
// ITA1 and ITA2 of the demo bulletin.
struct AlertFixture
{
    explicit AlertFixture(const QString &areaCodes = QStringLiteral("ITA1;ITA2"));

    // The impact labels of the demo bulletin, levels 0 to 3.
    static QList<LivelloAllerta> demoLevels();
    // Records the payloads of a bus event.
    void listen(const QString &event, QStringList *payloads);

    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<TestApp> app;
    QObject owner;
};
