/*
 * Turns command-line options and files into checked values for the commands. The helpers that can
 * fail return false and put the reason in *error without printing it, so the caller picks the
 * output and the exit code. The option readers expect a parser that has already parsed, which
 * parseOptionsOnly does.
 */
#include "Command.h"

#include <cmath>

#include "net/Request.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonObject>

namespace Command {

int jsonError(const QString &error)
{
    printJson(QJsonObject{{QStringLiteral("error"), error}});
    return 1;
}

bool readSettings(const QCommandLineParser &parser, const QCommandLineOption &option, Settings *settings, QString *error)
{
    if (!parser.isSet(option)) {
        *settings = Settings::defaults();
        return true;
    }
    // An empty reason is the sign of success, so it is collected in a fresh string: text already
    // in the caller's *error cannot be taken for a failure.
    QString why;
    *settings = Settings::fromFile(parser.value(option), &why);
    if (why.isEmpty())
        return true;
    *error = why;
    return false;
}

bool readJsonItem(const QString &path, QJsonValue *item, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    if (!Request::decodeJson(file.readAll(), item)) {
        *error = QStringLiteral("%1: not one JSON value").arg(file.fileName());
        return false;
    }
    return true;
}

bool parseOptionsOnly(QCommandLineParser &parser, const QString &name, const QStringList &args, QString *error)
{
    // QCommandLineParser::parse skips the first entry as the program name. Without the command
    // name in front, the first real option would be lost.
    if (!parser.parse(QStringList{name} + args)) {
        *error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return false;
    }
    return true;
}

bool readDegrees(const QCommandLineParser &parser, const QCommandLineOption &option, double *value, QString *error)
{
    const QString name = option.names().first();
    if (!parser.isSet(option)) {
        *error = QStringLiteral("missing --%1").arg(name);
        return false;
    }
    bool ok = false;
    *value = parser.value(option).toDouble(&ok);
    if (!ok || !std::isfinite(*value)) {
        *error = QStringLiteral("--%1 must be decimal degrees").arg(name);
        return false;
    }
    return true;
}

} // namespace Command
