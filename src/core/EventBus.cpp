#include "core/EventBus.h"

void EventBus::addEventListener(const QString &event, QObject *owner, const QString &handlerName, Handler handler)
{
    for (const Listener &l : std::as_const(m_listeners)) {
        if (l.event == event && l.owner == owner && l.handlerName == handlerName)
            return;
    }
    m_listeners.append({event, owner, handlerName, std::move(handler)});
}

void EventBus::dispatchEvent(const QString &event, const QString &payload)
{
    m_listeners.removeIf([](const Listener &l) { return l.owner.isNull(); });
    // A snapshot: listeners added while dispatching wait for the next event, and a listener
    // destroyed by an earlier one in this dispatch is skipped.
    const QList<Listener> listeners = m_listeners;
    const BusEvent e{event, payload};
    for (const Listener &l : listeners) {
        if (l.event == event && !l.owner.isNull())
            l.handler(e);
    }
}

int EventBus::listenerCount(const QString &event) const
{
    return int(std::count_if(m_listeners.cbegin(), m_listeners.cend(),
                             [&](const Listener &l) { return l.event == event && !l.owner.isNull(); }));
}
