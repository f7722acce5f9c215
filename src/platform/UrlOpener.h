#pragma once

#include <QUrl>

// Hands a URL to the system: browser, dialler or call handler.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};
