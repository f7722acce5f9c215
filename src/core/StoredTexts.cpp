/*
 * Writes positions and times independently of the device's locale, so a stored or sent text looks
 * the same everywhere; fixTime() reads back what fixTimeText() wrote.
 */
#include "core/StoredTexts.h"

#include <algorithm>
#include <cmath>

namespace StoredTexts {

QString positionText(double degrees)
{
    constexpr int Significant = 8;
    if (!std::isfinite(degrees))
        return QString();
    // Catches -0.0 as well, which would otherwise print a minus sign.
    if (degrees == 0)
        return QString::number(0.0, 'f', Significant - 1);
    // The exponent after rounding to 8 digits, so 9.999999999 counts as 10.
    const QString scientific = QString::number(degrees, 'e', Significant - 1);
    const int exponent = scientific.mid(scientific.indexOf(QLatin1Char('e')) + 1).toInt();
    // 43.1 has exponent 1 and gets 6 decimals; 0.05 has exponent -2 and gets 9: "0.050000000".
    // From 1e8 on there are none.
    const int decimals = std::max(0, Significant - 1 - exponent);
    return QString::number(degrees, 'f', decimals);
}

QString registrationTimeText(const QDateTime &localTime)
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString fixTimeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime fixTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

} // namespace StoredTexts
