#pragma once

#include <QDateTime>
#include <QString>

// The texts the app stores and sends for a position and a registration, shared by the home
// view and the operators' tool.
namespace StoredTexts {

// Degrees with exactly 8 significant digits in fixed notation, trailing zeros kept:
// 43.1 -> "43.100000", 7.65432199 -> "7.6543220".
QString positionText(double degrees);

// The registration time: day and month without a leading zero, four-digit year, then
// hours, minutes and seconds with two digits each: "3/7/2026 09:05:01".
QString registrationTimeText(const QDateTime &localTime);

// When a stored position was fixed, so that a reader can tell how old it is: UTC in ISO 8601
// with milliseconds. fixTime() gives an invalid time for a text that is not one.
QString fixTimeText(const QDateTime &time);
QDateTime fixTime(const QString &text);

} // namespace StoredTexts
