/*
 * Converts the citizen's places to JSON and back, and adds new ones to the encrypted store. add()
 * reads the stored list, takes a name from nextName(), appends the place and writes the whole list
 * again. fromJson() drops the entries it cannot use, so they also disappear from the store at the
 * next successful add(). A place's last safety result travels inside its entry through its own
 * pairs of converters.
 */
#include "domain/MyPlaces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// The limits themselves are valid: latitude 90 and longitude -180 pass, 90.5 does not.
// Not-a-number is refused too, which fromJson() relies on for missing coordinates.
bool sound(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
}

QJsonObject safetyToJson(const PlaceSafety &s)
{
    // The time is written in UTC to the whole second, so reading it back gives the same moment
    // without its milliseconds.
    return {{"answer", MyPlaces::answerToJson(s.answer)},
            {"levelOggi", s.levelOggi},
            {"levelDomani", s.levelDomani},
            {"checkedAt", s.checkedAt.toUTC().toString(Qt::ISODate)}};
}

std::optional<PlaceSafety> safetyFromJson(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    const QDateTime at = QDateTime::fromString(o.value(QLatin1String("checkedAt")).toString(), Qt::ISODate);
    // The date decides whether there is a result at all. A place without "last" also ends here,
    // since a missing value reads as an empty object and its date as invalid.
    if (!at.isValid())
        return std::nullopt;
    return PlaceSafety{MyPlaces::answerFromJson(o.value(QLatin1String("answer")).toObject()),
                       o.value(QLatin1String("levelOggi")).toInt(-1), o.value(QLatin1String("levelDomani")).toInt(-1), at};
}

} // namespace

namespace MyPlaces {

QJsonObject answerToJson(const SafetyAnswer &answer)
{
    QJsonArray zones;
    for (const SafetyZone &z : answer.zones)
        zones.append(QJsonObject{{"kind", z.kind == SafetyZone::Kind::Flood ? "flood" : "landslide"},
                                 {"layer", z.layer},
                                 {"class", z.zoneClass}});
    QJsonObject out{{"municipality", answer.municipality},
                    {"municipalityId", answer.municipalityId},
                    {"areaCode", answer.areaCode},
                    {"zones", zones}};
    // The key is written only when an area was found; its absence is what answerFromJson() reads
    // as none.
    if (answer.nearest)
        out.insert("nearest", QJsonObject{{"id", answer.nearest->id},
                                          {"name", answer.nearest->name},
                                          {"distanceMeters", answer.nearest->distanceMeters},
                                          {"latitude", answer.nearest->latitude},
                                          {"longitude", answer.nearest->longitude}});
    return out;
}

SafetyAnswer answerFromJson(const QJsonObject &json)
{
    SafetyAnswer a;
    a.municipality = json.value(QLatin1String("municipality")).toString();
    a.municipalityId = json.value(QLatin1String("municipalityId")).toString();
    a.areaCode = json.value(QLatin1String("areaCode")).toString();
    for (const QJsonValue &v : json.value(QLatin1String("zones")).toArray()) {
        const QJsonObject z = v.toObject();
        // Every text but "flood" reads as a landslide zone, a missing kind included.
        a.zones.append({z.value(QLatin1String("kind")).toString() == QLatin1String("flood") ? SafetyZone::Kind::Flood
                                                                                            : SafetyZone::Kind::Landslide,
                        z.value(QLatin1String("layer")).toString(), z.value(QLatin1String("class"))});
    }
    const QJsonObject n = json.value(QLatin1String("nearest")).toObject();
    // A partly filled object still counts as an area, with empty texts and zeros for what it
    // lacks.
    if (!n.isEmpty())
        a.nearest =
            NearestWaitingArea{n.value(QLatin1String("id")).toString(), n.value(QLatin1String("name")).toString(),
                               n.value(QLatin1String("distanceMeters")).toInt(), n.value(QLatin1String("latitude")).toDouble(),
                               n.value(QLatin1String("longitude")).toDouble()};
    return a;
}

QByteArray toJson(const QList<MyPlace> &places)
{
    QJsonArray list;
    for (const MyPlace &p : places) {
        QJsonObject o{{"name", p.name}, {"latitude", p.latitude}, {"longitude", p.longitude}};
        if (p.last)
            o.insert("last", safetyToJson(*p.last));
        list.append(o);
    }
    return QJsonDocument(QJsonObject{{"places", list}}).toJson(QJsonDocument::Compact);
}

QList<MyPlace> fromJson(const QByteArray &json)
{
    QList<MyPlace> places;
    // Text that does not parse gives an empty document, then an empty object and an empty array,
    // so the loop does not run and no error is raised.
    for (const QJsonValue &v : QJsonDocument::fromJson(json).object().value(QLatin1String("places")).toArray()) {
        const QJsonObject o = v.toObject();
        // The not-a-number default marks a missing coordinate. A default of 0 would pass the range
        // check and put the place at latitude 0, longitude 0.
        MyPlace p{o.value(QLatin1String("name")).toString().trimmed(), o.value(QLatin1String("latitude")).toDouble(NAN),
                  o.value(QLatin1String("longitude")).toDouble(NAN), safetyFromJson(o.value(QLatin1String("last")))};
        // The limit counts the places kept so far, not the entries read, so two damaged entries
        // ahead of five good ones cost none of the five.
        if (p.name.isEmpty() || !sound(p.latitude, p.longitude) || places.size() >= MostPlaces)
            continue;
        places.append(p);
    }
    return places;
}

QString nextName(const QList<MyPlace> &places)
{
    if (places.size() >= MostPlaces)
        return QString();
    const auto taken = [&](const QString &name) {
        return std::any_of(places.cbegin(), places.cend(), [&](const MyPlace &p) { return p.name == name; });
    };
    // A name is offered again once no place bears it, whatever the other places are called.
    for (const QString &name : {QStringLiteral("Casa"), QStringLiteral("Lavoro")}) {
        if (!taken(name))
            return name;
    }
    // Numbering starts at 3 because the two fixed names stand for the first two places. With
    // "Casa", "Lavoro" and "Luogo 4" stored, the result is "Luogo 3". The loop ends by "Luogo 5"
    // at the latest: both fixed names are taken here, which leaves at most two other places below
    // the limit.
    for (int n = 3;; ++n) {
        const QString name = QStringLiteral("Luogo %1").arg(n);
        if (!taken(name))
            return name;
    }
}

QString add(EncryptedStore &store, double latitude, double longitude)
{
    QList<MyPlace> places = fromJson(store.value(StoreKey));
    const QString name = nextName(places);
    // Coordinates are checked before storing, because fromJson() would drop an impossible place at
    // the next read although the caller had been given its name.
    if (name.isEmpty() || !sound(latitude, longitude))
        return QString();
    places.append({name, latitude, longitude, std::nullopt});
    // A failed write also returns an empty name, so the caller cannot tell it from a full list or
    // refused coordinates.
    return store.setValue(StoreKey, toJson(places)) ? name : QString();
}

} // namespace MyPlaces
