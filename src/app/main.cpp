// The composition root: settings, network, platform services and the application object,
// built once and handed to the main window.
#include "app/AppArguments.h"
#include "app/AppRoot.h"
#include "app/SelfTest.h"
#include "app/TextScale.h"
#include "core/Allodra.h"
#include "core/PushPermissionPrompt.h"
#include "platform/DBusNotifier.h"
#include "platform/DesktopPushClient.h"
#include "platform/QtAppExit.h"
#include "platform/QtDeviceInfo.h"
#include "platform/QtLocationSource.h"
#include "platform/QtNetworkChangeSource.h"
#include "platform/QtReachability.h"
#include "platform/QtUrlOpener.h"
#include "platform/WebViewSupport.h"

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
    // Set before the arguments are read: --version prints the name and version, and the
    // AppDataLocation used below is built from the names.
    QGuiApplication::setOrganizationName(QStringLiteral("Allodra"));
    QGuiApplication::setApplicationName(QStringLiteral("Allodra"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ALLODRA_VERSION));
    AppArguments arguments;
    if (const int code = AppArguments::read(argc, argv, &arguments); code >= 0)
        return code;
    ensureRuntimeDir();
    // The web page view starts before the application object or not at all.
    WebViewSupport::prepare();
    QGuiApplication application(argc, argv);

    AllodraServices services;
    if (!arguments.settingsFile.isEmpty()) {
        QString error;
        services.settings = Settings::fromFile(arguments.settingsFile, &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "allodra: %s\n", qPrintable(error));
            return 2;
        }
    } else {
        services.settings = Settings::defaults();
    }
    // A self-test never touches the user's stores; only a self-test makes a temporary folder.
    const bool selfTest = arguments.selfTest;
    // Declared ahead of the application object and the services it uses, so that the folder is
    // removed only after they are destroyed.
    std::optional<QTemporaryDir> selfTestData;
    if (selfTest && arguments.dataDir.isEmpty())
        selfTestData.emplace();
    // An explicit --data-dir wins, in a self-test too; next comes the temporary folder, then the
    // platform's.
    services.dataDir = !arguments.dataDir.isEmpty() ? arguments.dataDir
                       : selfTestData               ? selfTestData->path()
                                                    : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(services.dataDir);

    // The services are locals handed over by address. Locals are destroyed in reverse order, so
    // each has to be declared before whatever uses it: the network before reachability, the prompt
    // before the push client, and all of them before allodra.
    QNetworkAccessManager network;
    QtDeviceInfo device;
    QtUrlOpener urlOpener;
    QtAppExit appExit;
    QtReachability reachability(&network, services.settings.probeTimeoutMs);
    QtNetworkChangeSource networkChange;
    QtLocationSource location(services.settings.nmeaSource);
    device.setLocationSensor(location.hasLocationSupport());
    device.setMakerText(qEnvironmentVariable("ALLODRA_DEVICE_MAKER"));
    PushPermissionPrompt pushPrompt;
    DBusNotifier notifier;
    DesktopPushClient push(services.settings.pushServiceUrl, QDir(services.dataDir).filePath(QStringLiteral("push-consent")),
                           pushPrompt);
    QObject::connect(&networkChange, &NetworkChangeSource::networkChanged, &push, &DesktopPushClient::reconnectNow);
    services.network = &network;
    services.device = &device;
    services.urlOpener = &urlOpener;
    services.appExit = &appExit;
    services.reachability = &reachability;
    services.networkChange = &networkChange;
    services.location = &location;
    services.push = &push;
    services.pushPrompt = &pushPrompt;
    services.notifier = &notifier;
    // Evaluated at each call, so the answer follows the application's state; a window that is
    // visible but not active counts as background.
    services.inForeground = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    Allodra allodra(services);

    // Declared after allodra so that the QML objects, which are given a pointer to it, are
    // destroyed first.
    QQmlApplicationEngine engine;
    // The self-test loads the window itself at text scale 1 and runs its own event loop, so
    // --text-scale and --screenshot have no effect with it.
    if (selfTest)
        return SelfTest::run(engine, allodra);
    // The primary screen can be asked only once the application object exists. --text-scale 2
    // gives 2 whatever the screen says.
    const double textScale = TextScale::chosen(arguments.textScale, TextScale::fromScreen(QGuiApplication::primaryScreen()));
    QQuickWindow *window = AppRoot::loadMainWindow(engine, allodra, textScale);
    if (!window)
        return 1;
    if (!arguments.screenshot.isEmpty()) {
        const QString file = arguments.screenshot;
        // The window is the timer's context, so the grab is dropped if the window is destroyed
        // first. The delay has to leave time for the shell, which is built after the first frame.
        QTimer::singleShot(arguments.screenshotAfterMs, window, [window, file] {
            const bool saved = window->grabWindow().save(file);
            std::fprintf(stderr, saved ? "allodra: screenshot saved to %s\n" : "allodra: could not save %s\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return application.exec();
}
