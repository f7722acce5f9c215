#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a screen reader should say for a text the screen shows formatted: its words without
// the markup, pictures left out, runs of blank lines and spaces folded.
class SpokenText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString plain(const QString &richText);
};
