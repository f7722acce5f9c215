#include "platform/QtUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>

bool QtUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtUrlOpener::openUrlString(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.toString(QUrl::FullyEncoded) == text)
        return openUrl(url);
    // QUrl would change it: xdg-open gets it as its one argument, with no shell in between.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {text});
}
