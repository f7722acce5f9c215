#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// What the layouts tell a screen reader beyond names and roles.
class ScreenReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // A box that has just appeared, read out at once with its name and description, as the
    // desktop's own message boxes are.
    Q_INVOKABLE static void alert(QQuickItem *box);
};
