#include "domain/StoredBulletin.h"
#include "core/StoreKeys.h"

#include "core/AtomicFile.h"
#include "domain/AlertFeed.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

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

// Seven records of known types whose levels are plain numbers: the level ends up in a picture's
// file name, so nothing else is taken from the file.
std::optional<DayResult> dayFromJson(const QJsonValue &value)
{
    static const QRegularExpression level(QStringLiteral("^[0-9]{1,3}$"));
    const QJsonArray array = value.toArray();
    if (array.size() != AlertFeed::riskTypes().size())
        return std::nullopt;
    DayResult day;
    for (const QJsonValue &item : array) {
        if (!item.isObject())
            return std::nullopt;
        const AlertRecord record = AlertRecord::fromVariantMap(item.toObject().toVariantMap());
        if (!isRiskWord(record.TitoloRischio) || !level.match(record.Codice).hasMatch())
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
    static const QRegularExpression date(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
    const QRegularExpressionMatch m = date.match(issueText());
    if (m.hasMatch()) {
        const QDate issued(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (issued.isValid())
            return issued;
    }
    return receivedAt.date();
}

QString StoredBulletin::fileIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("bollettino.json"));
}

QByteArray StoredBulletin::toJson() const
{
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
    if (text("version").toInt() != Version || !text("municipalityId").isString() || !text("areaCodes").isString())
        return std::nullopt;
    StoredBulletin b;
    b.municipalityId = text("municipalityId").toString();
    b.municipalityName = text("municipalityName").toString();
    b.areaCodes = text("areaCodes").toString();
    b.dataEmissioneXml = text("dataEmissioneXml").toString();
    b.dataCreazioneXml = text("dataCreazioneXml").toString();
    b.receivedAt = QDateTime::fromString(text("receivedAt").toString(), Qt::ISODate);
    const std::optional<DayResult> oggi = dayFromJson(text("oggi"));
    const std::optional<DayResult> domani = dayFromJson(text("domani"));
    if (!b.receivedAt.isValid() || !oggi || !domani)
        return std::nullopt;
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
    if (!exists)
        return std::nullopt;
    return fromJson(bytes);
}
