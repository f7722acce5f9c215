#include "platform/QtUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>

bool QtUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtUrlOpener::openUrlString(const QString &text)
{
    // Only "scheme:..." goes on: a text starting with "-" would reach xdg-open as an option.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (!scheme.match(text).hasMatch())
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.toString(QUrl::FullyEncoded) == text)
        return openUrl(url);
    // QUrl would change it: xdg-open gets it as its one argument, with no shell in between.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {text});
}
