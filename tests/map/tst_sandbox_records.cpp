// The records and graphics of every sandbox layer, as the shipped configuration reads them,
// against a digest of each record kept in data/sandbox-records.txt: a faster build must give
// the very same records. ALLODRA_WRITE_RECORDS=FILE writes the digests anew.
#include "HttpServer.h"
#include "MapServer.h"
#include "domain/FeatureBuild.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Keeps two numbers apart: number is the layer's place within its service and goes into the
// request path, while position selects the kind and the settings in the configuration. Rischi/3
// shares position 4 with Rischi/0, so one configuration entry reads two layers.
struct SandboxLayer
{
    const char *service;
    int number;
    int position; // in the shipped configuration
};

// The seven configured layers, and the critical points without a unique-value list read as
// the configured critical points.
const SandboxLayer Layers[] = {{"Comuni_Multiarea", 0, 0}, {"Risorse", 1, 1}, {"Risorse", 2, 2}, {"Risorse", 3, 3},
                               {"Rischi", 0, 4},           {"Rischi", 1, 5},  {"Rischi", 2, 6},  {"Rischi", 3, 4}};

// The symbol picture handed to KindSymbols. Every kind not named here gets resource2.png; Comuni
// never gets this far, as the caller gives it empty symbols.
QString picture(FeatureKind kind)
{
    switch (kind) {
    case FeatureKind::AreaDiAttesa:
        return QStringLiteral(":/assets/low-res/resource1.png");
    case FeatureKind::PuntiCritici:
        return QStringLiteral(":/assets/low-res/PuntiCritici.png");
    default:
        return QStringLiteral(":/assets/low-res/resource2.png");
    }
}

// Asks the map server by a direct call, so no socket or event loop takes part. For layer 2 of
// Risorse the path ends in "Risorse/MapServer/2", with "/query" added for the features. Only the
// body is returned: an error answer has to show up when the caller parses it.
QByteArray answer(MapServer &map, const SandboxLayer &layer, bool query)
{
    HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("%1%2/MapServer/%3%4")
                       .arg(QLatin1String(MapServer::ServicesPath), QLatin1String(layer.service))
                       .arg(layer.number)
                       .arg(query ? QStringLiteral("/query") : QString());
    request.query.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    if (query)
        request.query.addQueryItem(QStringLiteral("outFields"), QStringLiteral("*"));
    return map.handle(request).body;
}

QJsonObject symbolJson(const Symbol &s)
{
    // The hash covers the raw image memory, so it changes with any pixel. Size and format are
    // recorded beside it, because the same bytes could also be an image of another shape: 2 x 8
    // and 4 x 4 pixels of 32 bits are equally long.
    const QByteArray pixels(reinterpret_cast<const char *>(s.image.constBits()), s.image.sizeInBytes());
    return {{"type", Symbol::typeName(s.type)},
            {"color", s.color.name(QColor::HexArgb)},
            {"outline", s.outlineColor.name(QColor::HexArgb)},
            {"sizes", QJsonArray{s.outlineWidth, s.size, s.width, s.height}},
            {"url", s.url},
            {"image", QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex())},
            {"imageSize", QJsonArray{s.image.width(), s.image.height(), int(s.image.format())}}};
}

// Every value of a built feature, as text.
QJsonObject featureJson(const BuiltFeature &f)
{
    // A null symbol value becomes JSON null and an empty one "", so the digest tells the two
    // apart.
    QJsonObject o{{"symbolValue", f.symbolValue.isNull() ? QJsonValue() : QJsonValue(f.symbolValue)},
                  {"graphic", f.graphic.geometry.toJson()},
                  {"graphicSymbol", symbolJson(f.graphic.symbol)},
                  {"attributesType", QString::fromLatin1(f.graphic.attributes.typeName())}};
    const QVariant &r = f.record;
    // The record is a QVariant whose stored type decides which fields are written. The arrays have
    // no names, so moving, adding or removing an entry changes each digest of that kind and the
    // kept file must be written anew. Whatever is none of the first three types is read as
    // SearchResultPai.
    if (r.metaType() == QMetaType::fromType<SearchResultComuni>()) {
        const auto c = r.value<SearchResultComuni>();
        o.insert("record", QJsonArray{c.title, c.content, c.id, c.codiceArea, c.nome, c.geometry.toJson(), symbolJson(c.symbol)});
    } else if (r.metaType() == QMetaType::fromType<SearchResultsResources>()) {
        const auto c = r.value<SearchResultsResources>();
        o.insert("record", QJsonArray{c.title, c.content, c.id, c.tipologia, c.geometry.toJson(), c.point.toJson(),
                                      symbolJson(c.symbol), c.lat, c.longitude});
    } else if (r.metaType() == QMetaType::fromType<SearchResultPuntiCritici>()) {
        const auto c = r.value<SearchResultPuntiCritici>();
        o.insert("record", QJsonArray{c.title, symbolJson(c.symbol), c.content, c.geometry.toJson(), c.id, c.tipo, c.lat,
                                      c.longitude, c.point.toJson()});
    } else {
        const auto c = r.value<SearchResultPai>();
        o.insert("record", QJsonArray{c.title, symbolJson(c.symbol), c.content, c.geometry.toJson(), c.id, c.tipo});
    }
    return o;
}

QString fixturePath()
{
    // The source directory comes from the build as a macro, so the file is found whatever the
    // working directory is.
    return QStringLiteral(ALLODRA_SOURCE_DIR "/tests/map/data/sandbox-records.txt");
}

} // namespace

class TestSandboxRecords : public QObject
{
    Q_OBJECT

private slots:
    void everyLayerGivesTheKeptRecords();
};

// Runs each layer through the whole chain: description, feature set, symbols, build, JSON text,
// digest. The resulting lines are then either written to a file or compared with the kept ones.
void TestSandboxRecords::everyLayerGivesTheKeptRecords()
{
    QFile configFile(QStringLiteral(ALLODRA_SOURCE_DIR "/assets/ConfigSearchResource.xml"));
    QVERIFY(configFile.open(QIODevice::ReadOnly));
    LayerConfiguration config;
    QString error;
    QVERIFY2(LayerConfiguration::parse(configFile.readAll(), &config, &error), qPrintable(error));
    HttpServer server;
    auto *map = new MapServer(&server);

    QStringList lines;
    QHash<QString, QString> texts; // line key -> the record's text, to show on a mismatch
    for (const SandboxLayer &layer : Layers) {
        FeatureKind kind;
        QVERIFY(FeatureKinds::fromPosition(layer.position, &kind));
        LayerDescription description;
        QVERIFY2(LayerDescription::parse(answer(*map, layer, false), &description, &error), qPrintable(error));
        FeatureSet set;
        QVERIFY2(FeatureSet::parse(answer(*map, layer, true), &set, &error), qPrintable(error));
        // An empty answer would add no lines, and digests written in that state would leave the
        // layer untested.
        QVERIFY(!set.features.isEmpty());
        const KindSymbols symbols =
            kind == FeatureKind::Comuni ? KindSymbols() : KindSymbols::fromDescription(kind, description, picture(kind));
        // A new cache for each layer, so that no value found for one layer can reach the records
        // of another and the result doesn't depend on the order of the table.
        DomainCache domains;
        const BuildResult built =
            FeatureBuild::build(kind, config.layers.at(layer.position), description, &domains, symbols, set);
        QVERIFY(built.error.isEmpty());
        for (qsizetype i = 0; i < built.features.size(); ++i) {
            // QJsonObject keeps its keys sorted, so the text depends on the values alone and not
            // on the order in which featureJson() inserts them.
            const QByteArray text = QJsonDocument(featureJson(built.features.at(i))).toJson(QJsonDocument::Compact);
            // A key such as "Risorse/2 0" holds exactly one space. With the digest after a second
            // space, the first two sections of a line give the key back.
            const QString key = QStringLiteral("%1/%2 %3").arg(QLatin1String(layer.service)).arg(layer.number).arg(i);
            texts.insert(key, QString::fromUtf8(text));
            lines << key + QLatin1Char(' ')
                         + QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
        }
    }
    // Writing ends in a skip and not a pass, so a run that compared nothing can't be taken for a
    // good one. An unset or empty variable means compare.
    if (const QString out = qEnvironmentVariable("ALLODRA_WRITE_RECORDS"); !out.isEmpty()) {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
        QSKIP("digests written");
    }
    QFile fixture(fixturePath());
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QStringList kept = QString::fromLatin1(fixture.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Checked before the loop, which reads both lists with the same index.
    QCOMPARE(lines.size(), kept.size());
    // Lines are matched by position, so reordering the Layers table or the features of an answer
    // counts as a difference even when every record is the same.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString key = lines.at(i).section(QLatin1Char(' '), 0, 1);
        // The kept file has digests only, so the message can show the new text but not the old
        // one. To see what changed, the old text has to come from a build that still matches.
        QVERIFY2(lines.at(i) == kept.at(i),
                 qPrintable(QStringLiteral("%1 differs from the kept digest: %2").arg(key, texts.value(key))));
    }
}

// No GUI application is needed: QImage works without one, unlike QPixmap.
QTEST_GUILESS_MAIN(TestSandboxRecords)
#include "tst_sandbox_records.moc"
