// allodra-check probe: every server of the settings and of the layer configuration asked as the
// app asks it, one row per check, so that an operator sees at once which one fails.
#include "Command.h"
#include "ProbeChecks.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

namespace {

const char *Usage = "probe [--settings FILE] [--table] [--timeout-ms N]";

QJsonObject toJson(const ProbeCheck &c)
{
    return {{QStringLiteral("check"), c.name},
            {QStringLiteral("url"), c.url},
            {QStringLiteral("ok"), c.ok},
            {QStringLiteral("status"), c.status > 0 ? QJsonValue(c.status) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("ms"), c.ms},
            {QStringLiteral("detail"), c.detail}};
}

// The rows are built as text first, since a column is as wide as its longest cell, heading
// included. A row's cells must match the headings in number and order, because widths has one
// entry per heading.
void printTable(const QList<ProbeCheck> &checks)
{
    const QStringList head{QStringLiteral("CHECK"), QStringLiteral("OK"),  QStringLiteral("STATUS"),
                           QStringLiteral("MS"),    QStringLiteral("URL"), QStringLiteral("DETAIL")};
    QList<QStringList> rows{head};
    for (const ProbeCheck &c : checks) {
        rows.append({c.name, c.ok ? QStringLiteral("ok") : QStringLiteral("FAIL"),
                     c.status > 0 ? QString::number(c.status) : QStringLiteral("-"), QString::number(c.ms), c.url, c.detail});
    }
    QList<qsizetype> widths(head.size(), 0);
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row.at(i).size());
    }
    for (const QStringList &row : rows) {
        QString line;
        // Cells before the last are padded to the column width plus two. With three-digit statuses
        // the heading STATUS sets the width to 6, so 200 is filled up to 8 characters; the last
        // column gets no trailing blanks.
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row.at(i).leftJustified(widths.at(i) + 2) : row.at(i);
        std::printf("%s\n", qPrintable(line));
    }
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    const QCommandLineOption table(QStringLiteral("table"));
    const QCommandLineOption timeout(QStringLiteral("timeout-ms"), QString(), QStringLiteral("n"), QStringLiteral("10000"));
    parser.addOptions({settingsFile, table, timeout});
    // parse() skips its first entry as the program name, so the command's name goes in front;
    // without it the first real option would be lost. Unlike process(), it returns on a bad option
    // instead of ending the program.
    if (!parser.parse(QStringList{QStringLiteral("probe")} + args))
        return Command::usageError(parser.errorText(), Usage);
    if (!parser.positionalArguments().isEmpty())
        return Command::usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()), Usage);
    bool number = false;
    // Without the option this is the default 10000. Text such as abc or a number too large for int
    // clears the flag; 0 converts but fails the second test.
    const int timeoutMs = parser.value(timeout).toInt(&number);
    if (!number || timeoutMs <= 0)
        return Command::usageError(QStringLiteral("--timeout-ms takes a positive number"), Usage);
    Settings settings;
    QString error;
    if (!Command::readSettings(parser, settingsFile, &settings, &error)) {
        std::fprintf(stderr, "allodra-check: %s\n", qPrintable(error));
        return 1;
    }

    const QList<ProbeCheck> checks = ProbeChecks::runAll(settings, timeoutMs);
    bool allOk = true;
    QJsonArray out;
    // One failed check turns the exit code to 1, but the loop goes on so that the output still
    // holds every row.
    for (const ProbeCheck &c : checks) {
        allOk = allOk && c.ok;
        out.append(toJson(c));
    }
    if (parser.isSet(table))
        printTable(checks);
    else
        Command::printJson(out);
    return allOk ? 0 : 1;
}

// Constructing this object hands over the command's name, usage and function during static
// initialisation. Usage has a constant initialiser, so it is already set by then.
const Command::Registration registration("probe", Usage, run);

} // namespace
