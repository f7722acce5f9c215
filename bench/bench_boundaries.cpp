// The municipality boundaries answer at start: read and kept on the device. Beside it, as the
// floor, the same answer decoded as a JSON document, turned into features and encoded again
// into the kept file, as the home did before; and the kept file read at a start without
// network, beside decoding it whole. Run alternately pair by pair, on the sandbox's answer and
// on a 300-polygon one.
// Usage: bench_boundaries [pairs]   (default 9)
#include "BenchData.h"
#include "BenchStats.h"
#include "MapServerData.h"

#include "core/AtomicFile.h"
#include "domain/StoredMapAnswers.h"
#include "map/FeatureSet.h"
#include "map/ServiceError.h"
#include "net/Request.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

const QString Url = QStringLiteral("http://127.0.0.1/arcgis/rest/services/Allodra/Comuni_Multiarea/MapServer/0");
const QString Where = QStringLiteral("1=1");

// The answer the sandbox gives to the home's municipality query.
QByteArray sandboxAnswer(QJsonObject *description)
{
    const MapServerData data;
    const MapServerData::Layer *layer = data.layer(QStringLiteral("Comuni_Multiarea"), 0);
    *description = layer->description;
    QJsonArray features;
    for (const QJsonValue &v : layer->features) {
        QJsonObject f = v.toObject();
        QJsonObject g = f.value(QLatin1String("geometry")).toObject();
        g.remove(QLatin1String("spatialReference"));
        f.insert(QLatin1String("geometry"), g);
        features.append(f);
    }
    return QJsonDocument(QJsonObject{{"displayFieldName", "NOME"},
                                     {"geometryType", "esriGeometryPolygon"},
                                     {"spatialReference", QJsonObject{{"wkid", 102100}, {"latestWkid", 3857}}},
                                     {"features", features}})
        .toJson(QJsonDocument::Compact);
}

// Before: the request decoded the document, the home built features from it and kept the
// decoded object, encoded again with the layer's description.
qsizetype throughDocument(const QString &dir, const QJsonObject &description, const QByteArray &bytes)
{
    QJsonValue decoded;
    QJsonObject json;
    if (!Request::decodeJson(bytes, &decoded) || !ServiceError::checkObject(decoded, &json, nullptr))
        std::abort();
    const FeatureSet set = FeatureSet::fromJson(json);
    const QJsonObject kept{{QStringLiteral("url"), Url},
                           {QStringLiteral("where"), Where},
                           {QStringLiteral("description"), description},
                           {QStringLiteral("answer"), json},
                           {QStringLiteral("version"), 1}};
    AtomicFile::write(StoredMapAnswers::boundariesFile(dir), QJsonDocument(kept).toJson(QJsonDocument::Compact));
    return set.features.size();
}

qsizetype inOnePass(const QString &dir, const QJsonObject &description, const QByteArray &bytes)
{
    FeatureSet set;
    QString error;
    if (!FeatureSet::parse(bytes, &set, &error))
        std::abort();
    StoredMapAnswers::writeBoundaries(dir, Url, Where, description, bytes);
    return set.features.size();
}

// Before: the kept file at a start without network, decoded whole as a document.
qsizetype keptThroughDocument(const QString &dir)
{
    const QJsonObject o = QJsonDocument::fromJson(AtomicFile::read(StoredMapAnswers::boundariesFile(dir))).object();
    const LayerDescription description = LayerDescription::fromJson(o.value(QLatin1String("description")).toObject());
    return FeatureSet::fromJson(o.value(QLatin1String("answer")).toObject()).features.size();
}

qsizetype keptInOnePass(const QString &dir)
{
    const std::optional<StoredMapAnswers::Boundaries> kept = StoredMapAnswers::readBoundaries(dir, Url, Where);
    if (!kept)
        std::abort();
    return kept->answer.features.size();
}

struct Case
{
    const char *name;
    QByteArray bytes;
    int runs;
    Pairs pairs;
    Pairs kept;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    QTemporaryDir dir;
    QJsonObject description;
    Case cases[] = {{"boundaries-sandbox", sandboxAnswer(&description), 200, {}, {}},
                    {"boundaries-300-polygons", municipalityAnswer(300, 1000), 2, {}, {}}};
    for (Case &c : cases)
        std::printf("%s: %lld bytes\n", c.name, static_cast<long long>(c.bytes.size()));
    for (int i = 0; i < pairs; ++i) {
        for (Case &c : cases) {
            const double before = msPer(c.runs, [&] { (void)throughDocument(dir.path(), description, c.bytes); });
            const double now = msPer(c.runs, [&] { (void)inOnePass(dir.path(), description, c.bytes); });
            c.pairs.add(before, now);
            const double keptBefore = msPer(c.runs, [&] { (void)keptThroughDocument(dir.path()); });
            const double keptNow = msPer(c.runs, [&] { (void)keptInOnePass(dir.path()); });
            c.kept.add(keptBefore, keptNow);
            std::printf("pair %d: %s %.3f ms, before %.3f ms; kept file read %.3f ms, before %.3f ms\n", i + 1, c.name, now,
                        before, keptNow, keptBefore);
        }
    }
    for (const Case &c : cases) {
        c.pairs.print(c.name, "ms");
        c.kept.print((QByteArray(c.name) + "-kept").constData(), "ms");
    }
    return 0;
}
