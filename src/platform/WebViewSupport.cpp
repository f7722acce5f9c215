#include "platform/WebViewSupport.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QLibrary>
#include <QtGlobal>

#include <unistd.h>

namespace {

bool s_started = false;

// The platform the QGuiApplication will pick, as far as it can be known before it exists.
QString expectedPlatform()
{
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    if (!asked.isEmpty())
        return asked;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("xcb");
    return QString();
}

// QtWebView::initialize() from the library found at run time. Linking it instead would load
// Qt WebEngine into every process at start (its start-up hook), offscreen tests included.
bool startWebView()
{
    QLibrary library(QStringLiteral("Qt6WebView"), 6);
    if (!library.load())
        return false;
    using Initialize = void (*)();
    const auto initialize = reinterpret_cast<Initialize>(library.resolve("_ZN9QtWebView10initializeEv"));
    if (!initialize)
        return false;
    initialize();
    // Qt WebEngine itself comes up with the application object; it draws through shared
    // OpenGL contexts, which must be asked for before that.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");
    return true;
}

} // namespace

namespace WebViewSupport {

QByteArray chromiumFlags(const QByteArray &existing, bool root)
{
    QByteArrayList flags;
    if (!existing.trimmed().isEmpty())
        flags.append(existing.trimmed());
    // The engine's own background traffic (updates, reports, prefetching) goes nowhere.
    for (const char *flag : {"--disable-background-networking", "--disable-component-update", "--disable-domain-reliability",
                             "--disable-breakpad", "--no-pings"}) {
        if (!existing.contains(flag))
            flags.append(flag);
    }
    if (root && !existing.contains("--no-sandbox"))
        flags.append("--no-sandbox");
    return flags.join(' ');
}

bool platformShowsWindows(const QString &platformName)
{
    static const QStringList windowing{QStringLiteral("xcb"),     QStringLiteral("wayland"), QStringLiteral("wayland-egl"),
                                       QStringLiteral("android"), QStringLiteral("ios"),     QStringLiteral("cocoa"),
                                       QStringLiteral("windows")};
    return windowing.contains(platformName);
}

void prepare()
{
    const bool root = geteuid() == 0;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), root));
    if (root)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!s_started && platformShowsWindows(expectedPlatform()))
        s_started = startWebView();
}

bool started()
{
    return s_started;
}

} // namespace WebViewSupport
