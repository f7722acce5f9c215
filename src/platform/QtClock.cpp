/*
 * Implements the clock's timers by wrapping a QTimer in a ClockTimer and passing its timeout on,
 * signal to signal.
 */
#include "platform/QtClock.h"

#include <QTimer>

namespace {

class QtClockTimer : public ClockTimer
{
public:
    explicit QtClockTimer(QObject *parent)
        : ClockTimer(parent)
    {
        m_timer.setSingleShot(true);
        // Qt's default coarse timers may be off by about 5% of the interval.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    // Starting a running timer begins the interval again; the earlier one no longer fires.
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

ClockTimer *QtClock::createTimer(QObject *parent)
{
    return new QtClockTimer(parent);
}
