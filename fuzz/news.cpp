// The mayor's news as the content server sends it: its text cleaned and filtered, its video's
// addresses on the video hosts only, and the tweet built from whatever the texts hold.
#include "Harness.h"

#include "core/Settings.h"
#include "domain/NewsContent.h"
#include "net/Request.h"

#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    static const Settings settings = Settings::defaults();
    QJsonValue decoded;
    if (!Request::decodeJson(bytes, &decoded))
        return 0;
    const NewsContent::Shown shown = NewsContent::show(decoded.toObject(), settings);
    if (!shown.idVideo.isEmpty()
        && (shown.thumbnail.host() != settings.videoImageHost.host() || shown.watch.host() != settings.videoWebHost.host()
            || shown.embed.host() != settings.videoWebHost.host()))
        std::abort();
    const QUrl tweet = NewsContent::tweetUrl(settings.tweetIntentHost, shown.description, shown.sito);
    if (tweet.host() != settings.tweetIntentHost.host())
        std::abort();
    (void)NewsContent::postParameters(settings, shown.telefono, shown.description);
    return 0;
}
