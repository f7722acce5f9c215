#pragma once

#include "core/EncryptedStore.h"
#include "core/StoreKeys.h"
#include "domain/SafetyCheck.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// What was last found for a place, kept for a start without network and shown with its date.
struct PlaceSafety
{
    SafetyAnswer answer;
    int levelOggi = -1; // highest level of the place's alert areas, -1 unknown
    int levelDomani = -1;
    QDateTime checkedAt;
};

// A place the citizen follows besides the chosen municipality ("Casa", "Lavoro", ...).
struct MyPlace
{
    QString name;
    double latitude = 0;
    double longitude = 0;
    std::optional<PlaceSafety> last;
};

// The citizen's places, kept sealed in the encrypted store (a home address is personal).
namespace MyPlaces {

inline constexpr int MostPlaces = 5; // "Casa", "Lavoro" and up to three more
inline constexpr int MostNameLength = 40;
inline const QString StoreKey = StoreKeys::luoghiSalvati;

QByteArray toJson(const QList<MyPlace> &places);
// Damaged text reads as no places; entries without a name or with impossible coordinates,
// and those past the limit, are left out.
QList<MyPlace> fromJson(const QByteArray &json);
// The name a new place is offered: "Casa", then "Lavoro", then "Luogo 3"...; empty when full.
QString nextName(const QList<MyPlace> &places);
// Adds a place under the next free name to the store; its name, or empty when the list is full.
QString add(EncryptedStore &store, double latitude, double longitude);

QJsonObject answerToJson(const SafetyAnswer &answer);
SafetyAnswer answerFromJson(const QJsonObject &json);

} // namespace MyPlaces
