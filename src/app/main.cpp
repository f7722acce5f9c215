// The composition root: settings, network, platform services and the application object,
// built once and handed to the main window.
#include "app/AppRoot.h"
#include "app/SelfTest.h"
#include "core/Allodra.h"
#include "platform/QtAppExit.h"
#include "platform/QtDeviceInfo.h"
#include "platform/QtNetworkChangeSource.h"
#include "platform/QtReachability.h"
#include "platform/QtUrlOpener.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Allodra"));
    QGuiApplication::setApplicationName(QStringLiteral("Allodra"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Allodra, protezione civile"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("Settings file (JSON)."), QStringLiteral("file"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("Where the app keeps its stores."), QStringLiteral("dir"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"), QStringLiteral("Save the window to this PNG, then quit."), QStringLiteral("file"));
    const QCommandLineOption delayOption(QStringLiteral("screenshot-after"), QStringLiteral("Milliseconds before the screenshot."), QStringLiteral("ms"), QStringLiteral("6000"));
    const QCommandLineOption selfTestOption(QStringLiteral("self-test"), QStringLiteral("Visit every screen and fail on any QML warning."));
    parser.addOptions({settingsOption, dataOption, shotOption, delayOption, selfTestOption});
    parser.process(application);

    AllodraServices services;
    if (parser.isSet(settingsOption)) {
        QString error;
        services.settings = Settings::fromFile(parser.value(settingsOption), &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "allodra: %s\n", qPrintable(error));
            return 2;
        }
    } else {
        services.settings = Settings::defaults();
    }
    // A self-test never touches the user's stores; only a self-test makes a temporary folder.
    const bool selfTest = parser.isSet(selfTestOption);
    std::optional<QTemporaryDir> selfTestData;
    if (selfTest && !parser.isSet(dataOption))
        selfTestData.emplace();
    services.dataDir = parser.isSet(dataOption) ? parser.value(dataOption)
                       : selfTestData           ? selfTestData->path()
                                                : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(services.dataDir);

    QNetworkAccessManager network;
    QtDeviceInfo device;
    QtUrlOpener urlOpener;
    QtAppExit appExit;
    QtReachability reachability(&network);
    QtNetworkChangeSource networkChange;
    services.network = &network;
    services.device = &device;
    services.urlOpener = &urlOpener;
    services.appExit = &appExit;
    services.reachability = &reachability;
    services.networkChange = &networkChange;
    Allodra allodra(services);

    QQmlApplicationEngine engine;
    if (selfTest)
        return SelfTest::run(engine, allodra);
    QQuickWindow *window = AppRoot::loadMainWindow(engine, allodra);
    if (!window)
        return 1;
    if (parser.isSet(shotOption)) {
        const QString file = parser.value(shotOption);
        QTimer::singleShot(parser.value(delayOption).toInt(), window, [window, file] {
            const bool saved = window->grabWindow().save(file);
            std::fprintf(stderr, saved ? "allodra: screenshot saved to %s\n" : "allodra: could not save %s\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return application.exec();
}
