#pragma once

#include <QJsonValue>
#include <QStringList>

#include "core/Settings.h"

#include <functional>

class QCommandLineOption;
class QCommandLineParser;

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
// Prints {"error": error} as JSON; returns 1.
int jsonError(const QString &error);

// Parses `args` of the command `name`, which takes options only. False, with the parser's
// complaint or "unexpected argument 'X'" in `error`, otherwise.
bool parseOptionsOnly(QCommandLineParser &parser, const QString &name, const QStringList &args, QString *error);

// The settings from the file that `option` names, or the defaults without it. False, with the
// reason in `error`, when that file cannot be used.
bool readSettings(const QCommandLineParser &parser, const QCommandLineOption &option, Settings *settings, QString *error);
// The one JSON value of the file at `path` (an item as the content server gives it). False,
// with "FILE: why" in `error`, when it cannot be read or is not one JSON value.
bool readJsonItem(const QString &path, QJsonValue *item, QString *error);

// The decimal degrees an option gives. False, with "missing --NAME" or "--NAME must be decimal
// degrees" in `error`, when it is absent or not a finite number.
bool readDegrees(const QCommandLineParser &parser, const QCommandLineOption &option, double *value, QString *error);

} // namespace Command
