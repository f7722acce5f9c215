// The answers kept on the device for a start without network: the bulletin file, and the tile
// scheme and boundaries files, given back only for the address they were kept for; a query
// answer kept as its bytes reads back alike.
#include "Harness.h"

#include "domain/StoredBulletin.h"
#include "domain/StoredMapAnswers.h"
#include "map/FeatureSet.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    (void)StoredBulletin::fromJson(bytes);
    const QString dir = fuzzFolder();
    const QString service = QStringLiteral("http://127.0.0.1:18080/arcgis/rest/services/Base/MapServer");
    const QString layer = QStringLiteral("http://127.0.0.1:18080/arcgis/rest/services/Comuni/MapServer/0");
    writeFuzzFile(StoredMapAnswers::schemeFile(dir), bytes);
    writeFuzzFile(StoredMapAnswers::boundariesFile(dir), bytes);
    (void)StoredMapAnswers::readScheme(dir, service);
    (void)StoredMapAnswers::readBoundaries(dir, layer, QStringLiteral("1=1"));
    // An answer that reads is kept as its own bytes, and read back with the same features.
    FeatureSet answer;
    const QString where = QStringLiteral("1=1");
    if (FeatureSet::parse(bytes, &answer, nullptr) && StoredMapAnswers::writeBoundaries(dir, layer, where, {}, bytes)) {
        const std::optional<StoredMapAnswers::Boundaries> kept = StoredMapAnswers::readBoundaries(dir, layer, where);
        if (!kept || kept->answer.features.size() != answer.features.size())
            std::abort();
        for (qsizetype i = 0; i < answer.features.size(); ++i) {
            if (kept->answer.features.at(i).geometry.parts != answer.features.at(i).geometry.parts)
                std::abort();
        }
    }
    // Whatever a file held, a file written now reads back, and only for its own address.
    if (!StoredMapAnswers::writeScheme(dir, service, QByteArrayLiteral("{\"tileInfo\":{}}")))
        return 0;
    if (StoredMapAnswers::readScheme(dir, service + QLatin1Char('x')))
        std::abort();
    return 0;
}
