/*
 * Replaces real time with a millisecond counter that moves only in advance(). Timers it creates
 * store an absolute due time, and advance() repeatedly picks the earliest active one, moves the
 * counter to it and fires it. Their handlers therefore see the clock at the due moment.
 */
#pragma once

#include "platform/Clock.h"

#include <QList>
#include <QPointer>

// Time stands still until the test advances it; timers due by then fire in order.
class FakeClock : public Clock
{
public:
    class Timer : public ClockTimer
    {
    public:
        Timer(FakeClock &clock, QObject *parent)
            : ClockTimer(parent)
            , m_clock(clock)
        {
        }
        void start(int intervalMs) override
        {
            m_dueMs = m_clock.nowMs() + intervalMs;
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        qint64 dueMs() const { return m_dueMs; }
        void fire()
        {
            // Cleared before the signal, so a handler can start the timer again.
            m_active = false;
            emit timeout();
        }

    private:
        FakeClock &m_clock;
        qint64 m_dueMs = 0;
        bool m_active = false;
    };

    ClockTimer *createTimer(QObject *parent) override
    {
        auto *timer = new Timer(*this, parent);
        m_timers.append(timer);
        return timer;
    }

    qint64 nowMs() const { return m_nowMs; }
    // The wall clock starts at `epoch` and moves with advance().
    QDateTime now() const override { return m_epoch.addMSecs(m_nowMs); }
    void setEpoch(const QDateTime &epoch) { m_epoch = epoch; }

    void advance(qint64 ms)
    {
        const qint64 end = m_nowMs + ms;
        // Searched afresh after each firing: with advance(300), a timer due at 100 whose handler
        // restarts it for 150 fires again at 250.
        while (Timer *next = nextDue(end)) {
            m_nowMs = next->dueMs();
            next->fire();
        }
        m_nowMs = end;
    }

private:
    Timer *nextDue(qint64 end) const
    {
        Timer *next = nullptr;
        for (const QPointer<Timer> &t : m_timers) {
            // Deleted timers are null here and skipped; on equal due times the one created first
            // wins.
            if (t && t->isActive() && t->dueMs() <= end && (!next || t->dueMs() < next->dueMs()))
                next = t;
        }
        return next;
    }

    qint64 m_nowMs = 0;
    QDateTime m_epoch = QDateTime(QDate(2026, 12, 23), QTime(12, 0));
    QList<QPointer<Timer>> m_timers;
};
