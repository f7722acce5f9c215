#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// ArcGIS REST answers: a JSON object, unless the service answered with an `error` object.
namespace ServiceError {

// False with a description in *error when the bytes are not a JSON object or carry an error.
bool readObject(const QByteArray &bytes, QJsonObject *out, QString *error);
// The same for a value already decoded.
bool checkObject(const QJsonValue &value, QJsonObject *out, QString *error);

} // namespace ServiceError
