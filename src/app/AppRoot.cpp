#include "app/AppRoot.h"
#include "app/PictureNetwork.h"

#include "core/Allodra.h"
#include "net/StartupTrace.h"
#include "screens/home/HomeStart.h"
#include "screens/shell/EngineApp.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlFileSelector>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Allodra_CorePlugin)
Q_IMPORT_QML_PLUGIN(Allodra_ViewsPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_MapPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_SkinsPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

namespace {

// The first text laid out reads the system's font list and matches the families, some
// milliseconds; a worker does it while the shell's modules load, under the font database's lock.
void warmFonts()
{
    QThreadPool::globalInstance()->start([] {
        QFontMetricsF(QGuiApplication::font()).height();
        QFontMetricsF(QFont(QStringLiteral("Arial"))).height();
        StartupTrace::mark("fonts read");
    });
}

// The splash reaches the screen before the rest of the window is built. The frame may be
// swapped on the render thread; the shell is built on the window's own.
void buildShellAfterFirstFrame(QQuickWindow *window, QQmlEngine &engine, Allodra &app)
{
    auto *once = new QObject(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, once, warmFonts,
                     Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, once,
        [window, once, &engine, &app] {
            // The home's first answers come while the shell's modules load.
            HomeStart::begin(engine, app);
            StartupTrace::mark("shell wanted");
            window->setProperty("shellWanted", true);
            StartupTrace::mark("shell built");
            once->deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace

namespace AppRoot {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, Allodra &app, double textScale)
{
    // The style can be set once per process, before the first window.
    if (QQuickStyle::name() != QLatin1String("Basic"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Qt 6.4 does not look in the resource folder of the compiled modules by itself, and the
    // modules made only of QML files (the skins) are found through it.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    static PictureNetworkFactory pictures;
    engine.setNetworkAccessManagerFactory(&pictures);
    EngineApp::set(engine, app);
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&app)}, {QStringLiteral("textScale"), textScale}});
    // Controls without a text size of their own (drop-downs, tab names, buttons) grow with the
    // text too: their default font is the application's.
    // A process that loads the window again (the tests) scales the font it started with.
    static const QFont started = QGuiApplication::font();
    QFont font = started;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * textScale);
    if (font != QGuiApplication::font())
        QGuiApplication::setFont(font);
    StartupTrace::mark("window load");
    engine.load(QUrl(QString::fromLatin1(MainQml)));
    StartupTrace::mark("window built");
    // The app has no file variants ("+name" folders): the file selector the engine makes at its
    // first load would look for them in the resources at every picture a screen shows. Let go
    // once the window is built, while nothing loads off the UI thread.
    delete engine.findChild<QQmlFileSelector *>(QString(), Qt::FindDirectChildrenOnly);
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window) {
        // The shell's modules and files load on the engine's loader thread while the first
        // frame is drawn; the shell's own load then finds them compiled.
        new QQmlComponent(&engine, QUrl(QString::fromLatin1(ShellQml)), QQmlComponent::Asynchronous, window);
        buildShellAfterFirstFrame(window, engine, app);
    }
    return window;
}

} // namespace AppRoot
