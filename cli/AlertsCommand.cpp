// allodra-check alerts: the app's processing of one bulletin answer for one municipality.
#include "Command.h"
#include "core/StoreKeys.h"

#include "domain/AlertFeed.h"
#include "domain/LayerConfiguration.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

namespace {

const char *Usage = "alerts --config FILE --feed FILE --areas TEXT";

bool readFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    return true;
}

QJsonArray records(const DayResult &day)
{
    QJsonArray array;
    for (const AlertRecord &record : day)
        array.append(QJsonObject::fromVariantMap(record.toVariantMap()));
    return array;
}

// Wrong or missing options return 2 through usageError. An unreadable file, a bad configuration or
// a failed outcome returns 1.
int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption config(QStringLiteral("config"), QString(), QStringLiteral("file"));
    const QCommandLineOption feed(QStringLiteral("feed"), QString(), QStringLiteral("file"));
    const QCommandLineOption areas(QStringLiteral("areas"), QString(), QStringLiteral("text"));
    parser.addOptions({config, feed, areas});
    QString error;
    if (!Command::parseOptionsOnly(parser, QStringLiteral("alerts"), args, &error))
        return Command::usageError(error, Usage);
    // Checked in the order config, feed, areas, so with several missing the message names the
    // first of them.
    for (const QCommandLineOption &o : {config, feed, areas}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }

    QByteArray configBytes, feedBytes;
    LayerConfiguration configuration;
    // The || chain stops at the first failure, so error holds that one's reason. The configuration
    // is parsed only once both files have been read: with a bad configuration and an unreadable
    // feed, the feed is what gets reported.
    if (!readFile(parser.value(config), &configBytes, &error) || !readFile(parser.value(feed), &feedBytes, &error)
        || !LayerConfiguration::parse(configBytes, &configuration, &error)) {
        std::fprintf(stderr, "allodra-check: %s\n", qPrintable(error));
        return 1;
    }

    // An outcome can be partial. Each part is written only if it was produced, and a failure adds
    // its error beside them, so the JSON is printed in both cases and the exit code tells them
    // apart.
    const AlertFeed::Outcome outcome = AlertFeed::process(feedBytes, parser.value(areas), configuration.livelliAllerta);
    QJsonObject out;
    if (outcome.datesRead) {
        out.insert(StoreKeys::dataEmissioneXml, outcome.dataEmissioneXml);
        out.insert(StoreKeys::dataCreazioneXml, outcome.dataCreazioneXml);
    }
    // A day without a result leaves its key out, while a day with no records gives an empty array;
    // readers of the output can tell the two apart. The icons are written only together with
    // today's records.
    if (outcome.arrResultRischioOggi) {
        out.insert(StoreKeys::arrResultRischioOggi, records(*outcome.arrResultRischioOggi));
        out.insert(QStringLiteral("icons"), QJsonObject::fromVariantMap(outcome.icons));
    }
    if (outcome.arrResultRischioDomani)
        out.insert(StoreKeys::arrResultRischioDomani, records(*outcome.arrResultRischioDomani));
    if (!outcome.ok())
        out.insert(QStringLiteral("error"), outcome.error);
    Command::printJson(out);
    return outcome.ok() ? 0 : 1;
}

// Constructed during static initialization, which registers the command before main looks it up.
// Usage is a constant pointer and is already set by then.
const Command::Registration registration("alerts", Usage, run);

} // namespace
