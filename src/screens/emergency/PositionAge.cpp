/*
 * Puts the age of a position into Italian words and tells whether it is past the limit. The caller
 * passes in the current time; no clock is read here.
 */
#include "screens/emergency/PositionAge.h"

namespace PositionAge {

namespace {

// The singular text already holds its number, as in "1 ora"; only the plural gets n put in front.
QString counted(qint64 n, const char *one, const char *many)
{
    return n == 1 ? QString::fromUtf8(one) : QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(many));
}

} // namespace

QString text(const QDateTime &fixTime, const QDateTime &now)
{
    if (!fixTime.isValid() || !now.isValid())
        return QString();
    const QDateTime local = fixTime.toLocalTime();
    const QString clock = local.toString(QStringLiteral("HH:mm"));
    const qint64 ms = fixTime.msecsTo(now);
    // Both divisions drop the remainder: 119 minutes count as 1 hour.
    const qint64 minutes = ms / 60000;
    const qint64 hours = minutes / 60;
    // A time ahead of the clock (the clock was set back) gets the date, not an age.
    if (ms < 0 || hours >= 24)
        return QStringLiteral("Rilevata il %1 alle %2").arg(local.toString(QStringLiteral("d/M/yyyy")), clock);
    if (minutes < 1)
        return QStringLiteral("Rilevata meno di un minuto fa");
    if (hours < 1)
        return QStringLiteral("Rilevata %1 fa").arg(counted(minutes, "1 minuto", "minuti"));
    return QStringLiteral("Rilevata %1 fa, alle %2").arg(counted(hours, "1 ora", "ore"), clock);
}

bool isOld(const QDateTime &fixTime, const QDateTime &now)
{
    // Exactly ten minutes is not yet old, nor is a time ahead of now, whose difference is
    // negative.
    return fixTime.isValid() && now.isValid() && fixTime.msecsTo(now) > OldAfterMs;
}

} // namespace PositionAge
