#include "platform/WebViewSupport.h"

#include <QByteArrayList>
#include <QCoreApplication>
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

// Readies the process for the web view without starting it. Qt WebView, once its library is
// loaded, brings Qt WebEngine up with the application object: some 25 MB at every start under
// a real window, whether a page is shown or not. Its library comes with the first web page
// view instead (`import QtWebView`); what the engine needs before the application object is
// set here: shared OpenGL contexts (the application object makes the one they share) and the
// OpenGL scene graph.
void readyWebView()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");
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
    if (!s_started && platformShowsWindows(expectedPlatform())) {
        readyWebView();
        s_started = true;
    }
}

bool started()
{
    return s_started;
}

} // namespace WebViewSupport
