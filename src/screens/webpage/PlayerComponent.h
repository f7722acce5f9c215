#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The video service's player component, loaded at run time into a page, as the player view
// drives it: its published operations by name, and its events.
class PlayerComponent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an interface: the layout makes a PagePlayerComponent")
public:
    using QObject::QObject;

    // Starts loading the component from `url`; loaded() follows unless it is unloaded first.
    virtual void load(const QUrl &url) = 0;
    // Unloads it, loaded or still loading.
    virtual void unload() = 0;
    // Calls one of its operations; what the component makes of it is not reported back.
    virtual void call(const QString &operation, const QStringList &arguments = {}) = 0;

signals:
    void loaded();
    // "onReady", "onError" or "onStateChange", with the event's data as text.
    void event(const QString &name, const QString &data);
    // The component cannot be shown in the app: its page went to the system browser.
    void shownElsewhere();
};
