// A content-server answer, its text clean-up and the rich-text picture filter.
#include "Harness.h"

#include "net/Request.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    const QString host = QStringLiteral("127.0.0.1");
    QJsonValue decoded;
    if (Request::decodeJson(bytes, &decoded)) {
        const QJsonObject item = decoded.toObject();
        for (auto it = item.begin(); it != item.end(); ++it)
            (void)RichTextPictures::keepFromHost(ConvertSpecialString::replace(it.value().toString()), host);
    }
    // The raw text as well, so the clean-up and the filter see any shape of markup.
    (void)RichTextPictures::keepFromHost(ConvertSpecialString::replace(QString::fromUtf8(bytes)), host);
    return 0;
}
