#pragma once

#include <QString>
#include <QUrl>

// Hands a URL to the system: browser, dialler or call handler.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    // For addresses QUrl would rewrite or refuse, e.g. "callto://+39..." (a "+" is no host for
    // QUrl, and "callto://112" becomes "callto://0.0.0.112"): the handler gets the text as written.
    virtual bool openUrlString(const QString &text) = 0;
};
