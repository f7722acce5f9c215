/*
 * Keeps the last alert bulletin as one JSON file and reads it back. toJson() and fromJson() mirror
 * each other, so a key changed in one must change in the other. Reading is strict about the
 * version, the municipality id, the area codes, the time of receipt and both days: if one of them
 * does not fit, the whole bulletin counts as absent and no partial one is returned. The names and
 * date texts may be missing.
 */
#include "domain/StoredBulletin.h"
#include "core/StoreKeys.h"

#include "core/AtomicFile.h"
#include "domain/AlertFeed.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Raise this when the layout changes: fromJson() accepts no other number, so files in the former
// layout are then treated as absent.
constexpr int Version = 1;

QJsonArray dayToJson(const DayResult &day)
{
    QJsonArray array;
    for (const AlertRecord &record : day)
        array.append(QJsonObject::fromVariantMap(record.toVariantMap()));
    return array;
}

bool isRiskWord(const QString &word)
{
    for (const RiskType &type : AlertFeed::riskTypes()) {
        if (type.word == word)
            return true;
    }
    return false;
}

// The number of ASCII digits at `from` in `text`, up to `most`.
qsizetype digitsAt(const QString &text, qsizetype from, qsizetype most)
{
    qsizetype n = 0;
    // Compared with '0' to '9' directly, because QChar::isDigit() would also accept the digits of
    // other scripts.
    while (n < most && from + n < text.size() && text.at(from + n) >= QLatin1Char('0') && text.at(from + n) <= QLatin1Char('9'))
        ++n;
    return n;
}

bool isLevel(const QString &code)
{
    // One to three digits and nothing else: "2" passes, while an empty text, "2a" and "1000" do
    // not.
    return !code.isEmpty() && digitsAt(code, 0, 3) == code.size();
}

// The date a text begins with, "d/m/yyyy" with one or two digits for day and month, blanks
// before it and anything after it ("23/12/2026 ore 13:00"); invalid when it does not.
QDate leadingDate(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    int parts[3] = {};
    for (int k = 0; k < 3; ++k) {
        const qsizetype n = digitsAt(text, at, k == 2 ? 4 : 2);
        // Day and month need one or two digits and a slash after them, the year four digits. In
        // "23/12/2026 ore 13:00" the parts start at 0, 3 and 6, and the rest is not read; "1/2/26"
        // fails on its year.
        const bool ends = k == 2 ? n == 4 : n > 0 && at + n < text.size() && text.at(at + n) == QLatin1Char('/');
        if (!ends)
            return {};
        parts[k] = text.mid(at, n).toInt();
        at += n + 1;
    }
    // An impossible date such as 31/2/2026 gives an invalid QDate, which day() handles like a
    // missing one.
    return QDate(parts[2], parts[1], parts[0]);
}

// Seven records of known types whose levels are plain numbers: the level ends up in a picture's
// file name, so nothing else is taken from the file.
std::optional<DayResult> dayFromJson(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    // A value that is missing or not an array reads as an empty array and is refused here too.
    if (array.size() != AlertFeed::riskTypes().size())
        return std::nullopt;
    DayResult day;
    for (const QJsonValue &item : array) {
        if (!item.isObject())
            return std::nullopt;
        const AlertRecord record = AlertRecord::fromVariantMap(item.toObject().toVariantMap());
        // One bad record refuses the whole day, since a day with a gap could be read as having no
        // alert for that risk.
        if (!isRiskWord(record.TitoloRischio) || !isLevel(record.Codice))
            return std::nullopt;
        day.append(record);
    }
    return day;
}

} // namespace

QString StoredBulletin::issueText() const
{
    return dataEmissioneXml.isEmpty() ? dataCreazioneXml : dataEmissioneXml;
}

QDate StoredBulletin::day() const
{
    const QDate issued = leadingDate(issueText());
    // Without a readable issue date the day of receipt stands in; fromJson() has set that to local
    // time.
    return issued.isValid() ? issued : receivedAt.date();
}

QString StoredBulletin::fileIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("bollettino.json"));
}

QByteArray StoredBulletin::toJson() const
{
    // The time of receipt is stored in UTC, so it stays right if the device changes its time zone.
    // This format has whole seconds, so milliseconds are lost on the way.
    const QJsonObject object{
        {QStringLiteral("version"), Version},
        {QStringLiteral("municipalityId"), municipalityId},
        {QStringLiteral("municipalityName"), municipalityName},
        {QStringLiteral("areaCodes"), areaCodes},
        {StoreKeys::dataEmissioneXml, dataEmissioneXml},
        {StoreKeys::dataCreazioneXml, dataCreazioneXml},
        {QStringLiteral("receivedAt"), receivedAt.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("oggi"), dayToJson(oggi)},
        {QStringLiteral("domani"), dayToJson(domani)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<StoredBulletin> StoredBulletin::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    const auto text = [&o](const char *key) { return o.value(QLatin1String(key)); };
    // A missing version reads as 0 and is refused. The id and the area codes must be present as
    // texts, though they may be empty.
    if (text("version").toInt() != Version || !text("municipalityId").isString() || !text("areaCodes").isString())
        return std::nullopt;
    StoredBulletin b;
    b.municipalityId = text("municipalityId").toString();
    b.municipalityName = text("municipalityName").toString();
    b.areaCodes = text("areaCodes").toString();
    // This name and the next must equal the StoreKeys values used in toJson(); a date not found
    // under its key becomes empty without refusing the file.
    b.dataEmissioneXml = text("dataEmissioneXml").toString();
    b.dataCreazioneXml = text("dataCreazioneXml").toString();
    b.receivedAt = QDateTime::fromString(text("receivedAt").toString(), Qt::ISODate);
    const std::optional<DayResult> oggi = dayFromJson(text("oggi"));
    const std::optional<DayResult> domani = dayFromJson(text("domani"));
    if (!b.receivedAt.isValid() || !oggi || !domani)
        return std::nullopt;
    // Back to local time so that day() gives the local date: 23:30 UTC on 22 December is already
    // the 23rd in Italy.
    b.receivedAt = b.receivedAt.toLocalTime();
    b.oggi = *oggi;
    b.domani = *domani;
    return b;
}

bool StoredBulletin::write(const QString &path) const
{
    return AtomicFile::write(path, toJson());
}

std::optional<StoredBulletin> StoredBulletin::read(const QString &path)
{
    bool exists = false;
    const QByteArray bytes = AtomicFile::read(path, &exists);
    // No file and an unreadable bulletin give the caller the same empty result.
    if (!exists)
        return std::nullopt;
    return fromJson(bytes);
}
