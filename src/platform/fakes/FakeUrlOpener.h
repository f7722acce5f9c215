#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QStringList>

// Records every address; those whose scheme is in `unhandledSchemes` find no handler.
class FakeUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return !unhandledSchemes.contains(url.scheme());
    }
    void openUrlString(const QString &text, QObject *, Outcome done) override
    {
        openedTexts.append(text);
        done(!unhandledSchemes.contains(text.section(QLatin1Char(':'), 0, 0)));
    }
    QList<QUrl> opened;
    QStringList openedTexts; // exactly as handed over
    QStringList unhandledSchemes;
};
