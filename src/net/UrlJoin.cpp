/*
 * Builds addresses from bytes that are already percent-encoded, so joining the pieces does not
 * escape anything twice.
 */
#include "net/UrlJoin.h"

namespace Net {

QUrl joinUrl(const QUrl &base, const QByteArray &encodedPath)
{
    QByteArray url = base.toEncoded();
    while (url.endsWith('/'))
        url.chop(1);
    return QUrl::fromEncoded(url + encodedPath, QUrl::StrictMode);
}

QByteArray encodedQuery(const QueryItems &items)
{
    QByteArray out;
    for (const auto &[key, value] : items) {
        // After the first pair out holds at least "=", even for an empty key and value, so no
        // separator is lost.
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QByteArray withQuery(const QByteArray &encodedBase, const QueryItems &items)
{
    if (items.isEmpty())
        return encodedBase;
    return encodedBase + (encodedBase.contains('?') ? '&' : '?') + encodedQuery(items);
}

} // namespace Net
