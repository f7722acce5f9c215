/*
 * Puts a safety answer and the alert levels into Italian sentences. The small functions each word
 * one part, and homeLine() joins them for one place. homeLineFor() chooses that place: it runs the
 * bulletin through AlertFeed for the area code stored with each place and stops at the first level
 * that is high enough.
 */
#include "domain/SafetyTexts.h"

#include "domain/AlertFeed.h"

#include <QLocale>

#include <algorithm>

namespace SafetyTexts {

int highestLevel(const DayResult &day)
{
    // Starting at -1 keeps a day without any code apart from a day at level 0. Codes are clamped,
    // so 5 counts as 3.
    int highest = -1;
    for (const AlertRecord &r : day) {
        if (!r.Codice.isEmpty())
            highest = qMax(highest, int(std::clamp<qint64>(AlertFeed::leadingInteger(r.Codice), 0, 3)));
    }
    return highest;
}

QString levelWords(int level)
{
    switch (level) {
    case 0:
        return QStringLiteral("nessuna allerta");
    case 1:
        return QStringLiteral("allerta gialla");
    case 2:
        return QStringLiteral("allerta arancione");
    case 3:
        return QStringLiteral("allerta rossa");
    default:
        return QStringLiteral("livello non disponibile");
    }
}

QString zonesSentence(const QList<SafetyZone> &zones)
{
    if (zones.isEmpty())
        return QStringLiteral("Fuori dalle zone a rischio del piano");
    QStringList sentences;
    for (const SafetyZone &z : zones) {
        const QString risk = z.kind == SafetyZone::Kind::Flood ? QStringLiteral("allagamento") : QStringLiteral("frana");
        // Both values go into one arg() call, so a percent sign in a class text is not taken for a
        // placeholder.
        sentences.append(QStringLiteral("In zona a rischio %1, classe %2").arg(risk, z.classText()));
    }
    return sentences.join(QStringLiteral("; "));
}

QString zonesShort(const QList<SafetyZone> &zones)
{
    bool flood = false, landslide = false;
    // The conditional selects which of the two flags is set, so repeated zones of a kind change
    // nothing.
    for (const SafetyZone &z : zones)
        (z.kind == SafetyZone::Kind::Flood ? flood : landslide) = true;
    if (flood && landslide)
        return QStringLiteral("zone a rischio allagamento e frana");
    if (flood)
        return QStringLiteral("zona a rischio allagamento");
    if (landslide)
        return QStringLiteral("zona a rischio frana");
    return QString();
}

QString distanceText(int metres)
{
    if (metres < 1000)
        return QStringLiteral("%1 m").arg(metres);
    // The Italian locale is named so that the comma does not depend on the device: 999 gives "999
    // m", 1000 gives "1,0 km" and 1960 gives "2,0 km".
    return QLocale(QLocale::Italian).toString(metres / 1000.0, 'f', 1) + QStringLiteral(" km");
}

QString nearestSentence(const std::optional<NearestWaitingArea> &nearest)
{
    if (!nearest)
        return QStringLiteral("Nessuna area di attesa trovata");
    return nearest->name + QStringLiteral(", ") + distanceText(nearest->distanceMeters);
}

QString homeLine(const QString &place, int level, const SafetyAnswer &answer)
{
    QString line = place + QStringLiteral(": ") + levelWords(level);
    const QString zones = zonesShort(answer.zones);
    if (!zones.isEmpty())
        line += QStringLiteral(", ") + zones;
    if (answer.nearest)
        line += QStringLiteral(" — area di attesa più vicina: ") + nearestSentence(answer.nearest);
    return line;
}

QString homeLineFor(const QList<MyPlace> &places, const QByteArray &bulletin, const QList<LivelloAllerta> &levels)
{
    // The day is the outer loop, so today wins over the order of the places: with the first place
    // red tomorrow and the second orange today, the second is reported.
    for (const bool today : {true, false}) {
        for (const MyPlace &place : places) {
            // A place never checked, or lying outside every municipality, has no area to look up.
            if (!place.last || place.last->answer.areaCode.isEmpty())
                continue;
            const AlertFeed::Outcome o = AlertFeed::process(bulletin, place.last->answer.areaCode, levels);
            const std::optional<DayResult> &day = today ? o.arrResultRischioOggi : o.arrResultRischioDomani;
            // A day missing from the outcome counts as -1 and so cannot reach the threshold.
            const int level = day ? highestLevel(*day) : -1;
            if (level >= 2)
                return homeLine(today ? place.name : place.name + QStringLiteral(", domani"), level, place.last->answer);
        }
    }
    return QString();
}

} // namespace SafetyTexts
