// The answers kept on the device for a start without network: the bulletin file, and the tile
// scheme and boundaries files, given back only for the address they were kept for; a query
// answer kept as its bytes reads back alike.
#include "Harness.h"

#include "domain/StoredBulletin.h"
#include "domain/StoredMapAnswers.h"
#include "map/FeatureSet.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace {

// The kept boundaries read in one pass are those the whole document gives, or none alike.
void checkBoundaries(const QString &dir, const QString &layer, const QByteArray &file)
{
    const std::optional<StoredMapAnswers::Boundaries> kept = StoredMapAnswers::readBoundaries(dir, layer, QStringLiteral("1=1"));
    const QJsonObject o = QJsonDocument::fromJson(file).object();
    const bool whole = o.value(QLatin1String("version")).toInt() == 1 && o.value(QLatin1String("url")).toString() == layer
                       && o.value(QLatin1String("where")).toString() == QLatin1String("1=1")
                       && o.value(QLatin1String("description")).isObject() && o.value(QLatin1String("answer")).isObject();
    if (kept.has_value() != whole)
        std::abort();
    if (!whole)
        return;
    const FeatureSet answer = FeatureSet::fromJson(o.value(QLatin1String("answer")).toObject());
    if (kept->answer.features.size() != answer.features.size() || kept->answer.wkid != answer.wkid
        || kept->description.json != o.value(QLatin1String("description")).toObject())
        std::abort();
    for (qsizetype i = 0; i < answer.features.size(); ++i) {
        if (kept->answer.features.at(i).geometry.parts != answer.features.at(i).geometry.parts)
            std::abort();
    }
}

} // namespace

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
    checkBoundaries(dir, layer, bytes);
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
