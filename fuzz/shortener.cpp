// The URL shortener's answer: the short link is empty, or an http(s) address with a host.
#include "Harness.h"

#include "core/UrlShortener.h"
#include "net/Request.h"

#include <QUrl>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    QJsonValue answer;
    if (!Request::decodeJson(fuzzBytes(data, size), &answer))
        return 0;
    const QString link = UrlShortener::shortUrlOf(answer);
    if (link.isEmpty())
        return 0;
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        std::abort();
    return 0;
}
