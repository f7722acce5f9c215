// Addresses joined from a base and outside text: the items are query values only (no added
// parameter, no path change), whatever they hold.
#include "Harness.h"

#include "net/UrlJoin.h"

#include <QUrlQuery>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const QStringList parts = text.split(QLatin1Char('\n'));
    Net::QueryItems items;
    // Lines are taken in pairs and glued into one value, so the names run k0, k2, k4; with "a",
    // "b", "c" the single item is k0 = "ab" and the odd last line is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        items.append({QStringLiteral("k%1").arg(i), parts[i] + parts[i + 1]});
    const QByteArray base = "http://127.0.0.1:18080/route/maps";
    const QUrl url(QString::fromLatin1(Net::withQuery(base, items)), QUrl::StrictMode);
    if (!url.isValid() || url.host() != QLatin1String("127.0.0.1") || url.path() != QLatin1String("/route/maps")
        || url.hasFragment())
        std::abort();
    const QList<std::pair<QString, QString>> back = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // A value whose "&" went through unescaped would show up here as an extra item.
    if (back.size() != items.size())
        std::abort();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (back[i].first != items[i].first)
            std::abort();
    }
    // Slashes stay unencoded, so the text can bring path segments of its own, ".." or a leading
    // "//" included; none may move the host.
    const QUrl joined = Net::joinUrl(QUrl(QStringLiteral("http://127.0.0.1:18080/a/")), text.toUtf8().toPercentEncoding("/"));
    if (joined.isValid() && joined.host() != QLatin1String("127.0.0.1"))
        std::abort();
    return 0;
}
