#pragma once

#include <QStringList>

// The "%"-joined texts that carry an item, a municipality or a resource's information.
namespace Payload {

inline const QString Separator = QStringLiteral("%");
inline const QString Missing = QStringLiteral("null");

// Fields are joined as they are: no escaping, a null field becomes "null".
QString join(const QStringList &fields);
QStringList split(const QString &payload);

QString item(const QString &type, const QString &id, const QString &title);
QString municipality(const QString &id, const QString &name, const QString &areaCode);
QString resourceInformation(const QString &id, const QString &title, const QString &latitude,
                            const QString &longitude, const QString &type);

} // namespace Payload
