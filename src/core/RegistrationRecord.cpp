/*
 * Keeps one registration as a small JSON object: write replaces the earlier one, and read fills a
 * record from the same three keys.
 */
#include "core/RegistrationRecord.h"

#include "core/AtomicFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString fileIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("registrazione.json"));
}

} // namespace

RegistrationRecord RegistrationRecord::read(const QString &dataDir)
{
    // Bytes that do not parse give an empty object, so all fields come out empty and isValid() is
    // false.
    const QJsonObject o = QJsonDocument::fromJson(AtomicFile::read(fileIn(dataDir))).object();
    RegistrationRecord r;
    r.at = QDateTime::fromString(o.value(QLatin1String("registrataIl")).toString(), Qt::ISODate);
    r.municipality = o.value(QLatin1String("comune")).toString();
    r.operation = o.value(QLatin1String("operazione")).toString();
    return r;
}

bool RegistrationRecord::write(const QString &dataDir) const
{
    // ISODate drops the milliseconds, so a time read back is in whole seconds.
    const QJsonObject o{{QStringLiteral("registrataIl"), at.toString(Qt::ISODate)},
                        {QStringLiteral("comune"), municipality},
                        {QStringLiteral("operazione"), operation}};
    return AtomicFile::write(fileIn(dataDir), QJsonDocument(o).toJson(QJsonDocument::Compact));
}
