#pragma once

#include <QDateTime>
#include <QString>

// The last registration the service accepted, kept in the data folder ("registrazione.json")
// so that the app and the delivery test can say when this device was last registered.
struct RegistrationRecord
{
    QDateTime at;
    QString municipality;
    QString operation;

    bool isValid() const { return at.isValid(); }

    static RegistrationRecord read(const QString &dataDir);
    bool write(const QString &dataDir) const;
};
