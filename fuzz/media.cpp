// A place's photo and video list, and the video service's addresses for any video id: an id
// never changes the host or the path it is put in.
#include "Harness.h"

#include "domain/MediaGrid.h"
#include "net/Request.h"

#include <QJsonObject>

#include <cstdlib>

namespace {

void sameAddressBut(const QUrl &made, const QUrl &base)
{
    if (made.scheme() != base.scheme() || made.host() != base.host() || made.port() != base.port())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    const QUrl images(QStringLiteral("http://127.0.0.1:18080/video-img"));
    const QUrl web(QStringLiteral("http://127.0.0.1:18080/video"));
    const QUrl folder(QStringLiteral("http://127.0.0.1:18080/Nodaris/"));
    QJsonValue decoded;
    if (Request::decodeJson(bytes, &decoded)) {
        (void)MediaGrid::photos(decoded.toObject(), 120, folder);
        (void)MediaGrid::videos(decoded.toObject(), 120, images, web);
    }
    const QString id = QString::fromUtf8(bytes);
    const QUrl thumbnail = MediaGrid::thumbnailUrl(images, id);
    const QUrl embed = MediaGrid::embedUrl(web, id);
    const QUrl watch = MediaGrid::watchUrl(web, id);
    sameAddressBut(thumbnail, images);
    sameAddressBut(embed, web);
    sameAddressBut(watch, web);
    // The id is one path segment, or one query value: the rest of the address stays as made.
    const auto segments = [](const QUrl &u) { return u.path(QUrl::FullyEncoded).split(QLatin1Char('/')); };
    const QStringList t = segments(thumbnail), e = segments(embed), w = segments(watch);
    if (t.size() != 5 || t[1] != QLatin1String("video-img") || t[2] != QLatin1String("vi") || t[4] != QLatin1String("1.jpg")
        || thumbnail.hasQuery())
        std::abort();
    if (e.size() != 4 || e[1] != QLatin1String("video") || e[2] != QLatin1String("embed")
        || embed.query(QUrl::FullyEncoded) != QLatin1String("autoplay=1"))
        std::abort();
    if (w.size() != 3 || w[2] != QLatin1String("watch") || watch.query(QUrl::FullyEncoded).contains(QLatin1Char('&'))
        || !watch.query(QUrl::FullyEncoded).startsWith(QLatin1String("v=")))
        std::abort();
    return 0;
}
