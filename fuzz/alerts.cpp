// The alert bulletin and its reduction of both days, against the shipped level table.
#include "Harness.h"

#include "domain/AlertFeed.h"

#include "Shipped.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    // The first line is the municipality's area-code text, the rest the bulletin.
    const qsizetype newline = bytes.indexOf('\n');
    const QString codes = newline < 0 ? QStringLiteral("A") : QString::fromUtf8(bytes.left(newline));
    const AlertFeed::Outcome outcome =
        AlertFeed::process(newline < 0 ? bytes : bytes.mid(newline + 1), codes, shippedConfiguration().livelliAllerta);
    if (outcome.arrResultRischioOggi)
        (void)AlertFeed::icons(*outcome.arrResultRischioOggi);
    return 0;
}
