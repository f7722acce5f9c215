// allodra-check safety: where a point stands, asked of the map server as the app asks it.
#include "Command.h"

#include "domain/SafetyCheck.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <cmath>
#include <cstdio>

namespace {

const char *Usage = "safety --latitude LAT --longitude LON [--settings FILE]";

// The three members are present in every answer: zones is an empty array when there are none,
// while an unknown municipality or a missing waiting area is written as null.
QJsonObject toJson(const SafetyAnswer &answer)
{
    QJsonArray zones;
    for (const SafetyZone &z : answer.zones)
        zones.append(QJsonObject{{QStringLiteral("layer"), z.layer}, {QStringLiteral("class"), z.zoneClass}});
    QJsonValue nearest;
    if (answer.nearest)
        nearest = QJsonObject{{QStringLiteral("name"), answer.nearest->name},
                              {QStringLiteral("distanceMeters"), answer.nearest->distanceMeters},
                              {QStringLiteral("latitude"), answer.nearest->latitude},
                              {QStringLiteral("longitude"), answer.nearest->longitude}};
    return {{QStringLiteral("municipality"), answer.municipality.isEmpty() ? QJsonValue() : QJsonValue(answer.municipality)},
            {QStringLiteral("zones"), zones},
            {QStringLiteral("nearestWaitingArea"), nearest}};
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption latitude(QStringLiteral("latitude"), QString(), QStringLiteral("degrees"));
    const QCommandLineOption longitude(QStringLiteral("longitude"), QString(), QStringLiteral("degrees"));
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    parser.addOptions({latitude, longitude, settingsFile});
    QString error;
    if (!Command::parseOptionsOnly(parser, QStringLiteral("safety"), args, &error))
        return Command::usageError(error, Usage);
    double values[2] = {0, 0};
    // Latitude is read first, and a failure there skips longitude, so error describes the first
    // bad value. The zeros above are placeholders that do not reach the query unless both reads
    // succeed.
    if (!Command::readDegrees(parser, latitude, &values[0], &error)
        || !Command::readDegrees(parser, longitude, &values[1], &error))
        return Command::usageError(error, Usage);

    Settings settings;
    LayerConfiguration configuration;
    // The order matters: the layer configuration's file and map server come from the settings, so
    // these must be read first. Either failure leaves its message in error and ends with exit code
    // 1.
    if (!Command::readSettings(parser, settingsFile, &settings, &error)
        || !LayerConfiguration::load(settings.layerConfigFile, settings.mapServerUrl, &configuration, &error)) {
        std::fprintf(stderr, "allodra-check: %s\n", qPrintable(error));
        return 1;
    }
    QNetworkAccessManager network;
    const QList<LayerRecord> records = SafetyQuery::makeRecords(configuration, &network, &network);
    auto *query = new SafetyQuery(records, values[0], values[1]);
    QEventLoop loop;
    // Starts as failure; the finished handler alone sets it to 0. The failed handler therefore
    // just prints the reason and ends the wait.
    int code = 1;
    bool done = false;
    QObject::connect(query, &SafetyQuery::finished, &loop, [&](const SafetyAnswer &answer) {
        Command::printJson(toJson(answer));
        code = 0;
        done = true;
        loop.quit();
    });
    QObject::connect(query, &SafetyQuery::failed, &loop, [&](const QString &why) {
        std::fprintf(stderr, "allodra-check: %s\n", qPrintable(why));
        done = true;
        loop.quit();
    });
    query->start();
    // Skips the loop if the query already ended during start(), since its quit() would have come
    // before exec() and the command would hang.
    if (!done)
        loop.exec();
    return code;
}

const Command::Registration registration("safety", Usage, run);

} // namespace
