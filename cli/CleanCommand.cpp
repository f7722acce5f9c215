// allodra-check clean: the app's entity clean-up of content texts, from standard input.
#include "Command.h"

#include "tools/TextCleanup.h"

#include <QFile>

#include <cstdio>

namespace {

const char *Usage = "clean < TEXT";

int run(const QStringList &args)
{
    if (!args.isEmpty())
        return Command::usageError(QStringLiteral("unexpected argument '%1'").arg(args.first()), Usage);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QByteArray out = ConvertSpecialString::replace(QString::fromUtf8(in.readAll())).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

const Command::Registration registration("clean", Usage, run);

} // namespace
