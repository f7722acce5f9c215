/*
 * Opens links through QDesktopServices, or xdg-open for text QUrl would alter.
 */
#pragma once

#include "platform/UrlOpener.h"

class QtUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
    bool openUrlString(const QString &text) override;
};
