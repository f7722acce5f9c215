// allodra-check position: the texts the app stores for a fix with these coordinates.
#include "Command.h"
#include "core/StoreKeys.h"

#include "core/StoredTexts.h"

#include <QCommandLineParser>
#include <QJsonObject>

#include <cmath>

namespace {

const char *Usage = "position --latitude TEXT --longitude TEXT";

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption latitude(QStringLiteral("latitude"), QString(), QStringLiteral("degrees"));
    const QCommandLineOption longitude(QStringLiteral("longitude"), QString(), QStringLiteral("degrees"));
    parser.addOptions({latitude, longitude});
    QString error;
    if (!Command::parseOptionsOnly(parser, QStringLiteral("position"), args, &error))
        return Command::usageError(error, Usage);
    // Index 0 is the latitude and index 1 the longitude, here and in the output below.
    double values[2] = {0, 0};
    // The latitude is read first, so if both texts are bad the message is about the latitude.
    // Nothing is printed unless both can be read.
    if (!Command::readDegrees(parser, latitude, &values[0], &error)
        || !Command::readDegrees(parser, longitude, &values[1], &error))
        return Command::usageError(error, Usage);
    // Keys and texts come from StoreKeys and StoredTexts rather than being spelled out here, so a
    // change made there shows up in this output as well.
    Command::printJson(QJsonObject{{StoreKeys::currentLatitude, StoredTexts::positionText(values[0])},
                                   {StoreKeys::currentLongitude, StoredTexts::positionText(values[1])}});
    return 0;
}

const Command::Registration registration("position", Usage, run);

} // namespace
