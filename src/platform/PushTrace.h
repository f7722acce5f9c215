#pragma once

#include <QLoggingCategory>

// The milestones of the push client and the registration ("connecting", "token", "registered"),
// off unless "allodra.push.debug" is switched on; the benchmarks time them.
Q_DECLARE_LOGGING_CATEGORY(pushTrace)
