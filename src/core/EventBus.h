#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// A named event with an optional text payload; a null payload means "none".
struct BusEvent
{
    QString name;
    QString payload;
    bool hasPayload() const { return !payload.isNull(); }
};

// Synchronous, in-order dispatch of named events. Listeners belong to an owner object and
// leave with it, so a destroyed view is never called.
class EventBus
{
public:
    using Handler = std::function<void(const BusEvent &)>;

    // The same owner registering the same handler name for an event again changes nothing.
    void addEventListener(const QString &event, QObject *owner, const QString &handlerName, Handler handler);
    void dispatchEvent(const QString &event, const QString &payload = QString());
    int listenerCount(const QString &event) const;

private:
    struct Listener
    {
        QString event;
        QPointer<QObject> owner;
        QString handlerName;
        Handler handler;
    };
    QList<Listener> m_listeners;
};
