#pragma once

#include "platform/Reachability.h"

#include <QList>

// Records the checks; the test answers them with report().
class FakeReachability : public Reachability
{
    Q_OBJECT
public:
    using Reachability::Reachability;
    void check(const QUrl &probe) override { checks.append(probe); }
    void report(bool reachable) { emit checked(reachable); }
    QList<QUrl> checks;
};
