// allodra-check: the operators' tool for checking a deployment before publishing it.
#include "Command.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>

#include <cstdio>

namespace {

struct Entry
{
    QString usage;
    Command::Run run;
};

// The table is built on the first call. Registrations run in the static initialisation of other
// files, in no fixed order, and a plain global might not exist yet when they insert.
QMap<QString, Entry> &commands()
{
    static QMap<QString, Entry> table;
    return table;
}

} // namespace

namespace Command {

// Inserting a name twice replaces the earlier entry, so command names must be unique.
Registration::Registration(const char *name, const char *usage, Run run)
{
    commands().insert(QString::fromLatin1(name), {QString::fromLatin1(usage), std::move(run)});
}

int usageError(const QString &message, const char *usage)
{
    std::fprintf(stderr, "allodra-check: %s\nusage: allodra-check %s\n", qPrintable(message), usage);
    return 2;
}

// A value that is not an array goes through toObject(), so a plain string or null would print as
// {}.
void printJson(const QJsonValue &value)
{
    const QByteArray out = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace Command

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // value(0) gives an empty string when no argument was passed, which picks the "no command
    // given" message below.
    const QString name = args.value(0);
    const auto it = commands().constFind(name);
    if (it == commands().cend()) {
        std::fprintf(stderr, name.isEmpty() ? "allodra-check: no command given\n" : "allodra-check: unknown command '%s'\n",
                     qPrintable(name));
        std::fprintf(stderr, "commands:\n");
        for (const Entry &e : std::as_const(commands()))
            std::fprintf(stderr, "  allodra-check %s\n", qPrintable(e.usage));
        return 2;
    }
    // Drops the command name; each command puts its own name back in front for its parser.
    return it->run(args.mid(1));
}
