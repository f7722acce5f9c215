// A place's payload and its content answer, for every kind of place: what the details show,
// and the web site only as an http(s) address with a host.
#include "Harness.h"

#include "domain/PlaceDetails.h"
#include "net/Request.h"

#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    const QUrl folder(QStringLiteral("http://127.0.0.1:18080/Nodaris/"));
    if (const std::optional<PlaceItem> item = PlaceItem::fromPayload(QString::fromUtf8(bytes)); item) {
        const std::optional<PlaceItem> again = PlaceItem::fromPayload(item->payload());
        if (!again || again->kind != item->kind || again->id != item->id || again->title != item->title)
            std::abort();
    }
    QJsonValue decoded;
    if (Request::decodeJson(bytes, &decoded)) {
        for (const QString &state : PlaceDetails::placeStates()) {
            const PlaceDetails::Shown shown = PlaceDetails::show(state, decoded.toObject(), folder, true);
            if (const std::optional<QUrl> site = PlaceDetails::webSite(shown.site); site && site->host().isEmpty())
                std::abort();
        }
    }
    return 0;
}
