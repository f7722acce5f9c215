#pragma once

#include "domain/AlertRecord.h"
#include "domain/LayerConfiguration.h"
#include "domain/MyPlaces.h"
#include "domain/SafetyCheck.h"

#include <QString>

// What the safety screen and the home's line say about one place, in Italian.
namespace SafetyTexts {

// The day's highest level (0 to 3), -1 when the day has no known level.
int highestLevel(const DayResult &day);
// "nessuna allerta", "allerta gialla", "allerta arancione", "allerta rossa"; "livello non disponibile".
QString levelWords(int level);
// "In zona a rischio allagamento, classe 2", one sentence per zone joined by "; ", or
// "Fuori dalle zone a rischio del piano".
QString zonesSentence(const QList<SafetyZone> &zones);
// "zona a rischio frana", "zone a rischio allagamento e frana", or empty outside every zone.
QString zonesShort(const QList<SafetyZone> &zones);
// "350 m" below a kilometre, "1,2 km" above.
QString distanceText(int metres);
// "Piazza Garibaldi, 350 m", or "Nessuna area di attesa trovata".
QString nearestSentence(const std::optional<NearestWaitingArea> &nearest);
// The home's line for a place whose area is at level 2 or more:
// "Casa: allerta arancione, zona a rischio frana — area di attesa più vicina: Piazza …, 350 m".
QString homeLine(const QString &place, int level, const SafetyAnswer &answer);
// The home's line for the first place whose alert areas reach level 2 today (or, failing that,
// tomorrow, said as "domani …"), from the places' last known areas; empty when none does.
QString homeLineFor(const QList<MyPlace> &places, const QByteArray &bulletin, const QList<LivelloAllerta> &levels);

} // namespace SafetyTexts
