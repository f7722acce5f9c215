// The "%"-joined payloads: any fields come back as they went, any text splits.
#include "Harness.h"

#include "core/Payload.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    (void)Payload::split(text);
    // The input's lines as fields; a null field would come back as "null", so none is null.
    QStringList fields;
    for (const QString &line : text.split(QLatin1Char('\n')))
        fields.append(line.isNull() ? QStringLiteral("") : line);
    QStringList back = Payload::split(Payload::join(fields));
    // A private-use character in a value is the one text that cannot travel unchanged.
    if (!text.contains(Payload::EscapedSeparator) && back != fields)
        std::abort();
    return 0;
}
