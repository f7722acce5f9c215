#pragma once

#include <QLoggingCategory>
#include <QString>

// Milestones of the start, in milliseconds since the first one, under the logging category
// "allodra.startup" (off unless QT_LOGGING_RULES="allodra.startup.debug=true"): the window and
// the home view's, each request sent and answered, and the push client's ("push connecting",
// "push token", "push registered"). Any thread may mark; the benchmarks time the marks.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace StartupTrace {
void mark(const char *what, const QString &detail = QString());
}
