#pragma once

#include <QJsonValue>
#include <QStringList>

#include <functional>

// One command of allodra-check. Each command file registers itself; main dispatches by name.
// A command returns the process exit code: 0 done, 1 the input failed, 2 wrong arguments.
namespace Command {

using Run = std::function<int(const QStringList &args)>;

struct Registration
{
    Registration(const char *name, const char *usage, Run run);
};

// Prints a message and the usage to standard error; returns 2.
int usageError(const QString &message, const char *usage);
void printJson(const QJsonValue &value);

} // namespace Command
