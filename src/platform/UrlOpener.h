#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// Hands a URL to the system: browser, dialler or call handler.
class UrlOpener
{
public:
    // Whether a handler took the address: false when the system has none for its scheme.
    using Outcome = std::function<void(bool opened)>;

    virtual ~UrlOpener() = default;
    // False when the system refused the address at once.
    virtual bool openUrl(const QUrl &url) = 0;
    // For addresses QUrl would rewrite or refuse, e.g. "callto://+39..." (a "+" is no host for
    // QUrl, and "callto://112" becomes "callto://0.0.0.112"): the handler gets the text as written.
    // `done` hears later, and only while `context` lives, whether a handler opened it.
    virtual void openUrlString(const QString &text, QObject *context, Outcome done) = 0;
};
