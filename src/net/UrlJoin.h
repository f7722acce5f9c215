#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace Net {

using QueryItems = QList<std::pair<QString, QString>>;

// "<base>" without its trailing slashes, then the already encoded path (and query), so that a
// base given with or without a final "/" gives the same address.
QUrl joinUrl(const QUrl &base, const QByteArray &encodedPath);

// "k=v&k=v" with every key and value percent-encoded: a value can neither add parameters nor
// change the path, and "+" travels encoded (servers read a bare one as a space).
QByteArray encodedQuery(const QueryItems &items);

// The encoded base with the items appended after "?" (or "&" when it already has a query).
QByteArray withQuery(const QByteArray &encodedBase, const QueryItems &items);

} // namespace Net
