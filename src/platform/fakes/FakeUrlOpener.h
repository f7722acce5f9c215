/*
 * Records addresses and raw texts in two separate lists, in call order, and reports success each
 * time without opening anything.
 */
#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QStringList>

class FakeUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    bool openUrlString(const QString &text) override
    {
        openedTexts.append(text);
        return true;
    }
    QList<QUrl> opened;
    QStringList openedTexts; // exactly as handed over
};
