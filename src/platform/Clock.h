#pragma once

#include <QDateTime>
#include <QObject>

// A one-shot timer of the clock; it fires `timeout` once per start.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// Where the views' timers come from, so that tests can move time themselves. A clock serves the
// thread that made it (a test's moves its time from there): a part on another thread keeps a
// clock of its own.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual ClockTimer *createTimer(QObject *parent) = 0;
    // The wall-clock time, local.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};
