/*
 * Decides whether an ArcGIS answer is usable and turns its error object into one line of text.
 * readObject() parses bytes and hands the result to checkObject(), which writes *out only on
 * success; the error pointer may be null, but out may not.
 */
#include "map/ServiceError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ServiceError {

namespace {

// Message "Invalid", details ["where"] and code 400 give "Invalid where (400)".
QString describe(const QJsonObject &error)
{
    QString text = error.value(QLatin1String("message")).toString();
    const QJsonArray details = error.value(QLatin1String("details")).toArray();
    for (const QJsonValue &d : details)
        text += QLatin1Char(' ') + d.toString();
    return QStringLiteral("%1 (%2)").arg(text.trimmed()).arg(error.value(QLatin1String("code")).toInt());
}

} // namespace

bool readObject(const QByteArray &bytes, QJsonObject *out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return false;
    }
    // A top-level array is passed on as a null value, which checkObject() rejects.
    return checkObject(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), out, error);
}

bool checkObject(const QJsonValue &value, QJsonObject *out, QString *error)
{
    if (!value.isObject()) {
        if (error)
            *error = QStringLiteral("risposta non valida");
        return false;
    }
    const QJsonObject o = value.toObject();
    const QJsonValue e = o.value(QLatin1String("error"));
    if (e.isObject()) {
        if (error)
            *error = describe(e.toObject());
        return false;
    }
    *out = o;
    return true;
}

} // namespace ServiceError
