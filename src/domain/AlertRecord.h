#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One risk type's level for one day. Area, description and colour are null when no entry of
// the bulletin matched; they are then left out of the stored record.
struct AlertRecord
{
    QString CodiceArea;
    QString TitoloRischio;
    QString Descizione;
    QString Codice;
    QString Colore;

    QVariantMap toVariantMap() const;
    static AlertRecord fromVariantMap(const QVariantMap &map);
};

// The seven records of one day, in the order they are stored and shown.
using DayResult = QList<AlertRecord>;

namespace DayResults {
QVariantList toVariantList(const DayResult &day);
DayResult fromVariant(const QVariant &value);
} // namespace DayResults
