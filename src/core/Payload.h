#pragma once

#include <QStringList>

// The "%"-joined texts that carry an item, a municipality or a resource's information.
namespace Payload {

inline const QString Separator = QStringLiteral("%");
inline const QString Missing = QStringLiteral("null");
// Stands for a "%" inside a field, so a server value holding one cannot shift the fields;
// a private-use character no server text is meant to carry.
inline constexpr QChar EscapedSeparator = QChar(0xE025);

// A null field becomes "null"; a field without "%" is joined as it is.
QString join(const QStringList &fields);
QStringList split(const QString &payload);

QString item(const QString &type, const QString &id, const QString &title);
QString municipality(const QString &id, const QString &name, const QString &areaCode);
QString resourceInformation(const QString &id, const QString &title, const QString &latitude, const QString &longitude,
                            const QString &type);

} // namespace Payload
