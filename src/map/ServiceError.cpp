#include "map/ServiceError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ServiceError {

bool readObject(const QByteArray &bytes, QJsonObject *out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                   : QStringLiteral("risposta non valida");
        return false;
    }
    const QJsonObject o = doc.object();
    const QJsonValue e = o.value(QLatin1String("error"));
    if (e.isObject()) {
        if (error) {
            const QJsonObject eo = e.toObject();
            QString text = eo.value(QLatin1String("message")).toString();
            const QJsonArray details = eo.value(QLatin1String("details")).toArray();
            for (const QJsonValue &d : details)
                text += QLatin1Char(' ') + d.toString();
            *error = QStringLiteral("%1 (%2)").arg(text.trimmed()).arg(eo.value(QLatin1String("code")).toInt());
        }
        return false;
    }
    *out = o;
    return true;
}

} // namespace ServiceError
