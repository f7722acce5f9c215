#pragma once

#include <QDateTime>
#include <QString>

// How old a stored position is, in words for the emergency page: a position from an hour ago
// may be far from where the person now is.
namespace PositionAge {

// Past this age the page marks the position as old.
constexpr qint64 OldAfterMs = 10 * 60 * 1000;

// "Rilevata 5 minuti fa", "Rilevata 2 ore fa, alle 09:05", "Rilevata il 1/1/2027 alle 23:50";
// empty for an invalid time.
QString text(const QDateTime &fixTime, const QDateTime &now);
bool isOld(const QDateTime &fixTime, const QDateTime &now);

} // namespace PositionAge
