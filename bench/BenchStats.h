#pragma once

// Pairs of figures measured alternately, the bare floor and the app, and their medians.
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <functional>

class Pairs
{
public:
    void add(double floor, double now)
    {
        m_floor << floor;
        m_now << now;
        m_ratio << now / floor;
    }
    qsizetype size() const { return m_ratio.size(); }
    static double median(QList<double> values)
    {
        if (values.isEmpty())
            return 0;
        std::sort(values.begin(), values.end());
        const qsizetype n = values.size();
        return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    }
    // The line scripts/bench reads: "ratio <measure> floor <f> now <n> <unit> <ratio>x", the
    // ratio being the median of the pairs' own ratios.
    void print(const char *measure, const char *unit) const
    {
        std::printf("ratio %s floor %.3f now %.3f %s %.2fx (%lld pairs)\n", measure, median(m_floor), median(m_now), unit,
                    median(m_ratio), static_cast<long long>(size()));
        std::fflush(stdout);
    }

private:
    QList<double> m_floor, m_now, m_ratio;
};

// Milliseconds per run of `work`, over `runs` runs.
inline double msPer(int runs, const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        work();
    return double(t.nsecsElapsed()) / 1e6 / runs;
}
