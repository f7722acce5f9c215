#pragma once

#include <QByteArray>
#include <QString>

// The web page view (Qt WebView on Qt WebEngine) needs its start before the QGuiApplication
// exists, and a platform that draws real windows; where either is missing, pages go to the
// system browser instead.
namespace WebViewSupport {

// Call before the QGuiApplication is made: sets the engine's flags and readies the process for
// the web view when the platform asked for can show it.
void prepare();
// prepare() readied the process for the web view (the engine itself comes with the first view).
bool started();
// xcb, wayland and the phones' platforms draw windows; offscreen, minimal and the like do not.
bool platformShowsWindows(const QString &platformName);
// The engine's command-line flags: what was there, no outside traffic of its own, and no
// sandbox when run as root (the engine refuses to start otherwise).
QByteArray chromiumFlags(const QByteArray &existing, bool root);

} // namespace WebViewSupport
