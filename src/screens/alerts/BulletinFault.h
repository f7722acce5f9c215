#pragma once

#include "net/RequestError.h"

#include <QString>

// The "errore xml" box for a bulletin that did not arrive, in words a citizen reads: the four
// items the box has always had, none of them the network library's own message.
namespace BulletinFault {

// "Errore:" and the four items, a blank line between them. `kept` says whether earlier
// levels are still shown.
QString text(const RequestError &error, bool kept);
// What failed: the error status as a sentence when the server answered with one, else what
// happened to the connection or the transfer (cut short after a status line included).
QString faultCode(const RequestError &error);
QString eventType(const RequestError &error);

} // namespace BulletinFault
