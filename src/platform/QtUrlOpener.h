#pragma once

#include "platform/UrlOpener.h"

class QtUrlOpener : public UrlOpener
{
public:
    // A handler that is still running after `handlerStartMs` has taken the address: some
    // openers wait for the program they start instead of returning.
    explicit QtUrlOpener(int handlerStartMs = 3000)
        : m_handlerStartMs(handlerStartMs)
    {
    }

    bool openUrl(const QUrl &url) override;
    void openUrlString(const QString &text, QObject *context, Outcome done) override;

private:
    void runSystemOpener(const QString &text, const Outcome &report) const;

    int m_handlerStartMs;
};
