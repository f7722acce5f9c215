#pragma once

// The set-up of the benchmarks that time the real window against the loopback sandbox.
#include "support/RunningApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <functional>

// How long a benchmark waits for one step: long enough under valgrind, where the app runs some
// fifty times slower. Every wait ends as soon as its condition holds.
constexpr int StepLimitMs = 180000;

// Turns the event loop until `done`; false when `timeoutMs` passes first.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The app with Borgo d'Allodra already chosen, its window loaded.
inline bool loadOnBorgo(RunningApp &run)
{
    run.storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    return run.load(1, StepLimitMs);
}

// One line: the median, 90th percentile and largest of `ms`.
inline void reportTimes(const char *what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", what, ms.at(ms.size() / 2), ms.at(ms.size() * 9 / 10),
                ms.last());
}
