#pragma once

#include "core/EventBus.h"

#include <QObject>
#include <QStringList>

// Listens for the named events on a bus and keeps "name" or "name:payload" for each, in order.
class EventLog : public QObject
{
public:
    EventLog(EventBus &bus, const QStringList &events)
    {
        for (const QString &event : events)
            bus.addEventListener(event, this, QStringLiteral("log"), [this](const BusEvent &e) {
                entries << (e.hasPayload() ? e.name + QLatin1Char(':') + e.payload : e.name);
            });
    }
    QStringList take()
    {
        const QStringList out = entries;
        entries.clear();
        return out;
    }
    QStringList entries;
};
