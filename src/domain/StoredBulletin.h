#pragma once

#include "domain/AlertRecord.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The last bulletin processed in full, as the device keeps it for a start or a request
// without network: the two days as they were reduced, the municipality they were reduced for
// and the bulletin's dates. Public data, kept as a plain file.
struct StoredBulletin
{
    QString municipalityId;
    QString municipalityName;
    QString areaCodes; // the area-code text the days were reduced for
    QString dataEmissioneXml;
    QString dataCreazioneXml;
    QDateTime receivedAt;
    DayResult oggi;
    DayResult domani;

    // The same municipality, with the same areas.
    bool isFor(const QString &id, const QString &areas) const { return id == municipalityId && areas == areaCodes; }
    // Emission date, else creation date, as the bulletin writes it.
    QString issueText() const;
    // The day the bulletin's "today" is: the date at the start of its issue text when it has
    // one (dd/MM/yyyy), else the day it was received.
    QDate day() const;

    static QString fileIn(const QString &dataDir);
    // Replaces the stored one in a single atomic write.
    bool write(const QString &path) const;
    // Nothing when the file is absent or does not hold a whole, sound bulletin.
    static std::optional<StoredBulletin> read(const QString &path);
    static std::optional<StoredBulletin> fromJson(const QByteArray &json);
    QByteArray toJson() const;
};
