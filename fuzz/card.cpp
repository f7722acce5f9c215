// The municipality card from a content answer, and the links its values open: "tel:" and
// "mailto:" carry the value alone, never an added query or a second address.
#include "Harness.h"

#include "net/Request.h"
#include "screens/search/ComuneCard.h"

#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    const QUrl server(QStringLiteral("http://127.0.0.1:18080"));
    QJsonValue decoded;
    if (Request::decodeJson(bytes, &decoded))
        (void)ComuneCard::fromItem(decoded.toObject(), QUrl(QStringLiteral("http://127.0.0.1:18080/Nodaris/")), server);
    const QString value = QString::fromUtf8(bytes);
    for (const ComuneCard::Field &field : ComuneCard::emptyFields()) {
        const std::optional<QUrl> link = ComuneCard::linkOf(field.name, value);
        if (!link)
            continue;
        const QString scheme = link->scheme();
        if ((scheme == QLatin1String("tel") || scheme == QLatin1String("mailto"))
            && (link->hasQuery() || link->hasFragment() || link->path(QUrl::FullyEncoded).contains(QLatin1Char(','))))
            std::abort();
        if (scheme != QLatin1String("tel") && scheme != QLatin1String("mailto") && scheme != QLatin1String("http")
            && scheme != QLatin1String("https"))
            std::abort();
    }
    return 0;
}
