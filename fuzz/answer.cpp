// A query answer through the records of one kind (the first byte picks it, against the shipped
// configuration and the sandbox's description of that layer) and the triangulation of its polygons.
#include "Harness.h"
#include "Shipped.h"

#include "domain/FeatureBuild.h"
#include "map/FeatureSet.h"
#include "map/FeatureStream.h"
#include "map/ServiceError.h"
#include "map/Triangulate.h"
#include "net/Request.h"

#include <QFile>

namespace {

// Reads the seven descriptions on the first call and keeps them for the process, so the returned
// reference stays valid between inputs. The names stand in position order: index 0 is the Comuni
// layer, 4 the first Rischi layer.
const LayerDescription &description(int position)
{
    static const QList<LayerDescription> descriptions = [] {
        QList<LayerDescription> list;
        for (const char *name : {"Comuni_Multiarea_MapServer_0", "Risorse_MapServer_1", "Risorse_MapServer_2",
                                 "Risorse_MapServer_3", "Rischi_MapServer_0", "Rischi_MapServer_1", "Rischi_MapServer_2"}) {
            QFile f(QStringLiteral(ALLODRA_SOURCE_DIR "/fuzz/corpus/layerdesc/%1.json").arg(QLatin1String(name)));
            LayerDescription d;
            QString error;
            if (f.open(QIODevice::ReadOnly))
                LayerDescription::parse(f.readAll(), &d, &error);
            // Appended even if the file could not be read or parsed; skipping it would shift the
            // later descriptions to wrong positions.
            list.append(d);
        }
        return list;
    }();
    return descriptions.at(position);
}

// Compares over the names of both sides, so an attribute held by one side alone is looked up in
// the other too. A name in both is compared twice, which does no harm.
bool sameAttributes(const FeatureAttributes &a, const FeatureAttributes &b)
{
    QStringList names = a.names() ? a.names()->names() : QStringList();
    if (b.names())
        names += b.names()->names();
    for (const QString &name : std::as_const(names)) {
        if (a.value(name) != b.value(name))
            return false;
    }
    return true;
}

// Whatever the one-pass reader reads, the JSON document reads alike.
void checkOnePass(const QByteArray &bytes)
{
    FeatureSet streamed;
    // The check runs one way: input the stream reader refuses is passed over, but input it accepts
    // must also pass the document route, or the abort marks a finding.
    if (!FeatureStream::read(bytes, &streamed))
        return;
    QJsonValue decoded;
    QJsonObject json;
    if (!Request::decodeJson(bytes, &decoded) || !ServiceError::checkObject(decoded, &json, nullptr))
        abort();
    const FeatureSet document = FeatureSet::fromJson(json);
    if (streamed.displayFieldName != document.displayFieldName || streamed.geometryType != document.geometryType
        || streamed.fieldAliases != document.fieldAliases || streamed.wkid != document.wkid
        || streamed.features.size() != document.features.size())
        abort();
    // The equal feature counts checked above keep the index valid for both lists.
    for (qsizetype i = 0; i < streamed.features.size(); ++i) {
        const Feature &a = streamed.features.at(i), &b = document.features.at(i);
        if (a.geometry.type != b.geometry.type || a.geometry.wkid != b.geometry.wkid || a.geometry.parts != b.geometry.parts
            || !sameAttributes(a.attributes, b.attributes))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    // Must precede the next lines: data[0] needs a byte, and size - 1 would wrap round at 0.
    if (size < 1)
        return 0;
    // Maps any byte to 0 to 6: 9 gives 2, the Risorse_MapServer_2 description.
    const int position = data[0] % 7;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    // Runs before the parse below, so both readers are compared even on input that the parse then
    // rejects.
    checkOnePass(bytes);
    FeatureSet answer;
    QString error;
    if (!FeatureSet::parse(bytes, &answer, &error))
        return 0;
    const LayerConfiguration &c = shippedConfiguration();
    FeatureKind kind;
    if (position >= c.layers.size() || !FeatureKinds::fromPosition(position, &kind))
        return 0;
    const LayerDescription &d = description(position);
    const KindSymbols symbols = kind == FeatureKind::Comuni
                                    ? KindSymbols()
                                    : KindSymbols::fromDescription(kind, d, QStringLiteral("assets/low-res/resource1.png"));
    // Created afresh for each input, so a result does not depend on domains cached from an earlier
    // one and a finding can be replayed alone.
    DomainCache domains;
    const BuildResult result = FeatureBuild::build(kind, c.layers.at(position), d, &domains, symbols, answer);
    for (const BuiltFeature &f : result.features) {
        // The results are thrown away; the calls are made to see whether they survive the
        // geometry. Triangulation takes polygons alone, the centre is computed for every type.
        const Geometry g = f.graphic.geometry.toWebMercator();
        if (g.type == Geometry::Polygon)
            (void)triangulatePolygon(g.parts);
        (void)FeatureBuild::getGeomCenter(g);
    }
    return 0;
}
