// A content-server answer, its text clean-up and the rich-text picture filter.
#include "Harness.h"

#include "net/Request.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

#include <QJsonObject>

#include <cstdlib>

namespace {

// What the filter lets through, filtered again, is unchanged: a picture from elsewhere that
// survived once would be dropped the second time.
void filterHoldsItsOutput(const QString &text, const QUrl &server)
{
    const QString once = RichTextPictures::keepFromServer(text, server);
    if (RichTextPictures::keepFromServer(once, server) != once)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    const QUrl server(QStringLiteral("http://127.0.0.1:18080"));
    QJsonValue decoded;
    if (Request::decodeJson(bytes, &decoded)) {
        const QJsonObject item = decoded.toObject();
        for (auto it = item.begin(); it != item.end(); ++it)
            filterHoldsItsOutput(ConvertSpecialString::replace(it.value().toString()), server);
    }
    // The raw text as well, so the clean-up and the filter see any shape of markup.
    filterHoldsItsOutput(ConvertSpecialString::replace(QString::fromUtf8(bytes)), server);
    return 0;
}
