/*
 * Converts one day's records to a list of string-keyed maps and back. A null text leaves its key
 * out of the map and a missing key reads back as null, so null and empty texts stay distinct
 * through the round trip.
 */
#include "domain/AlertRecord.h"

namespace {

void insertPresent(QVariantMap &map, const char *key, const QString &value)
{
    if (!value.isNull())
        map.insert(QLatin1String(key), value);
}

QString textOrNull(const QVariantMap &map, const char *key)
{
    const auto it = map.constFind(QLatin1String(key));
    return it == map.cend() ? QString() : it->toString();
}

} // namespace

QVariantMap AlertRecord::toVariantMap() const
{
    QVariantMap map;
    insertPresent(map, "CodiceArea", CodiceArea);
    insertPresent(map, "TitoloRischio", TitoloRischio);
    insertPresent(map, "Descizione", Descizione);
    insertPresent(map, "Codice", Codice);
    insertPresent(map, "Colore", Colore);
    return map;
}

AlertRecord AlertRecord::fromVariantMap(const QVariantMap &map)
{
    // The values are positional and must follow the order in which AlertRecord declares its
    // fields.
    return AlertRecord{textOrNull(map, "CodiceArea"), textOrNull(map, "TitoloRischio"), textOrNull(map, "Descizione"),
                       textOrNull(map, "Codice"), textOrNull(map, "Colore")};
}

namespace DayResults {

QVariantList toVariantList(const DayResult &day)
{
    QVariantList list;
    for (const AlertRecord &record : day)
        list.append(record.toVariantMap());
    return list;
}

DayResult fromVariant(const QVariant &value)
{
    DayResult day;
    // A value that is no list gives an empty day; the number of records is not checked.
    const QVariantList list = value.toList();
    for (const QVariant &item : list)
        day.append(AlertRecord::fromVariantMap(item.toMap()));
    return day;
}

} // namespace DayResults
