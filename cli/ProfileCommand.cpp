// allodra-check profile: the pictures and offsets the app picks for a device.
#include "Command.h"

#include "core/DeviceProfile.h"

#include <QCommandLineParser>
#include <QJsonObject>

#include <cmath>

namespace {

const char *Usage = "profile --system TEXT --maker TEXT --height H --dpi D";

// Tests for a null string, not an empty one: a null QString becomes JSON null, while an empty but
// non-null one is still printed as "".
QJsonValue orNull(const QString &text)
{
    return text.isNull() ? QJsonValue() : QJsonValue(text);
}

// Turns the four options into one DeviceFacts and puts every DeviceProfile question to that same
// object, so all the printed answers describe one device.
int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption system(QStringLiteral("system"), QString(), QStringLiteral("text"));
    const QCommandLineOption maker(QStringLiteral("maker"), QString(), QStringLiteral("text"));
    const QCommandLineOption height(QStringLiteral("height"), QString(), QStringLiteral("pixels"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QString(), QStringLiteral("dpi"));
    parser.addOptions({system, maker, height, dpi});
    if (!parser.parse(QStringList{QStringLiteral("profile")} + args))
        return Command::usageError(parser.errorText(), Usage);
    if (!parser.positionalArguments().isEmpty())
        return Command::usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()), Usage);
    // All four options are required, so no answer rests on a default that the operator didn't
    // choose.
    for (const QCommandLineOption &o : {system, maker, height, dpi}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }
    // A failed conversion returns 0, which would pass the range checks below. The flags are what
    // tells "--height abc" from "--height 0".
    bool heightOk = false, dpiOk = false;
    DeviceFacts facts;
    facts.systemText = parser.value(system);
    facts.makerText = parser.value(maker);
    // toInt takes whole numbers only: "1920" passes, "1920.5" clears the flag.
    facts.screenHeight = parser.value(height).toInt(&heightOk);
    facts.screenDpi = parser.value(dpi).toDouble(&dpiOk);
    if (!heightOk || facts.screenHeight < 0)
        return Command::usageError(QStringLiteral("--height must be a whole number of pixels"), Usage);
    // "nan" and "inf" convert without error, and neither is less than 0, so they need the finite
    // check of their own.
    if (!dpiOk || !std::isfinite(facts.screenDpi) || facts.screenDpi < 0)
        return Command::usageError(QStringLiteral("--dpi must be a number"), Usage);

    // Kept in a variable because it is printed and also feeds closeBackIcon, so the two fields
    // belong to the same picture.
    const QString original = DeviceProfile::originalIconClose(facts);
    Command::printJson(QJsonObject{
        {QStringLiteral("fullRow"), DeviceProfile::fullRow(facts)},
        {QStringLiteral("full"), DeviceProfile::fullFolder(facts)},
        {QStringLiteral("short"), DeviceProfile::shortFolder(facts)},
        {QStringLiteral("band"), DeviceProfile::bandFolder(facts)},
        {QStringLiteral("android"), DeviceProfile::isAndroid(facts)},
        {QStringLiteral("btnReturnHomeBottom"), DeviceProfile::returnHomeBottom(facts)},
        {QStringLiteral("imgBannerBasso"), orNull(DeviceProfile::bannerPicture(facts))},
        {QStringLiteral("btnClose"), orNull(DeviceProfile::closeButtonPicture(facts))},
        {QStringLiteral("originalIconClose"), original},
        {QStringLiteral("closeBackIcon"), DeviceProfile::closeBackIcon(original)},
    });
    return 0;
}

// Adds run to main's table; the usage text goes along for the list of commands.
const Command::Registration registration("profile", Usage, run);

} // namespace
