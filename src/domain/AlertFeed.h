#pragma once

#include "domain/AlertRecord.h"
#include "domain/LayerConfiguration.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QDomElement;

// One of the seven risk types, with its map icon.
struct RiskType
{
    QString word;       // as the bulletin writes it
    QString icon;       // the map's Image
    QString iconPrefix; // followed by the level and ".png"
};

// The reduction of the alert bulletin to one level per risk type and day, for the alert areas
// of one municipality.
namespace AlertFeed {

// The bulletin's address on a map server.
QUrl bulletinUrl(const QUrl &mapServerUrl);

// In the order in which every day's records are emitted.
const QList<RiskType> &riskTypes();

// The integer at the start of a level code: white space skipped, optional sign, digits; 0 when
// the text does not begin with a number.
qint64 leadingInteger(const QString &text);

// The stored area-code text split at every ";", untrimmed.
QStringList areaCodes(const QString &text);

// Seven records in the fixed type order. False with *error when the day element is empty.
bool reduceDay(const QDomElement &rischi, const QStringList &codes, const QList<LivelloAllerta> &levels, DayResult *day,
               QString *error);

// Highest level first, comparing the codes as text.
void orderByCodice(DayResult &day);

// Each map icon's picture for a day's records.
QVariantMap icons(const DayResult &day);

// What one bulletin answer leaves in the store, step by step: whatever was reached before an
// error is kept, as the app keeps it.
struct Outcome
{
    bool datesRead = false;
    QString dataEmissioneXml; // null when the element is absent
    QString dataCreazioneXml;
    std::optional<DayResult> arrResultRischioOggi;
    std::optional<DayResult> arrResultRischioDomani;
    QVariantMap icons; // empty until today has been reduced
    QString error;     // empty when the whole answer was processed

    bool ok() const { return error.isEmpty(); }
};

Outcome process(const QByteArray &xml, const QString &areaCodeText, const QList<LivelloAllerta> &levels);

} // namespace AlertFeed
