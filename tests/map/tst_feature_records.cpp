// The attribute walk, the records and the symbols of every kind, on small fixtures.
#include "domain/FeatureBuild.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>

namespace {

// fromJson() gives a null document on a syntax error, and object() on that is an empty object. A
// mistyped fixture therefore turns into a description without fields or renderer, not into a
// failure here.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Fields get a name only; the other two strings stay empty. Tests that need an alias or a date
// format set them on c.fields afterwards, by index, so the order of the names passed in matters to
// them.
ConfigLayer config(const QStringList &fields, const QString &title, const QString &id)
{
    ConfigLayer c;
    for (const QString &f : fields)
        c.fields.append({f, QString(), QString()});
    c.title = title;
    c.id = id;
    return c;
}

// Uses the same FeatureSet::parse as real answers. A fixture that does not parse ends the whole
// program through qFatal, because a helper that returns a value cannot use QVERIFY.
FeatureSet answer(const char *text)
{
    FeatureSet set;
    QString error;
    if (!FeatureSet::parse(QByteArray(text), &set, &error))
        qFatal("fixture does not parse");
    return set;
}

// Starts from an empty DomainCache on each call, so names resolved in one build cannot reach the
// next. A test that wants to look at the cache calls FeatureBuild::build itself.
BuildResult buildOne(FeatureKind kind, const ConfigLayer &c, const LayerDescription &d, const FeatureSet &a,
                     const KindSymbols &s = KindSymbols())
{
    DomainCache cache;
    return FeatureBuild::build(kind, c, d, &cache, s, a);
}

// CAPIENZA is zero, and OBJECTID and OBJECTID_1 differ by a suffix only. Most aliases differ from
// their field names, so the built content shows which of the two was printed.
const char *PointAnswer = R"({"displayFieldName":"Nome","fieldAliases":{"Nome":"Nome","CAPIENZA":"Capienza",
  "OBJECTID":"OID","OBJECTID_1":"OID 1","SHAPE_Area":"Area","ID":"Codice"},
  "spatialReference":{"wkid":102100},
  "features":[{"attributes":{"Nome":"Piazza","CAPIENZA":0,"OBJECTID":4,"OBJECTID_1":7,"SHAPE_Area":12.5,"ID":"P1"},
               "geometry":{"x":1000,"y":2000}}]})";

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test of its own: it
// fills the rows for the slot of the same name without the suffix, which then runs once per row.
class TestFeatureRecords : public QObject
{
    Q_OBJECT

private slots:
    void zeroValueAndExcludedNames();
    void datesAtTheLastMillisecond();
    void datesBeyondRangeShowAsEmpty_data();
    void datesBeyondRangeShowAsEmpty();
    void subtypeAndCodedValueNames();
    void geographicAnswerIsProjected();
    void configuredNamesMatch();
    void polylineCentre_data();
    void polylineCentre();
    void symbols_data();
    void symbols();
    void failingFeature();
};

// The same answer is built as a resource and as a municipality, because the two treat a zero
// differently. Six fields are configured; the title field, OBJECTID and SHAPE_Area give no line in
// either content.
void TestFeatureRecords::zeroValueAndExcludedNames()
{
    const ConfigLayer c = config({"Nome", "CAPIENZA", "OBJECTID", "OBJECTID_1", "SHAPE_Area", "ID"}, "Nome", "ID");
    const FeatureSet a = answer(PointAnswer);
    const auto resource = buildOne(FeatureKind::AreaDiAttesa, c, {}, a).features.at(0).record.value<SearchResultsResources>();
    QCOMPARE(resource.title, QStringLiteral("Piazza"));
    // CAPIENZA is 0 and its whole line is missing. OBJECTID_1 stays although OBJECTID is left out,
    // so the exclusion must not work by prefix.
    QCOMPARE(resource.content, QStringLiteral("OID 1: 7\nCodice: P1\n"));
    QCOMPARE(resource.id, QStringLiteral("P1"));
    QCOMPARE(resource.tipologia, QStringLiteral("AreaDiAttesa"));

    const auto comune = buildOne(FeatureKind::Comuni, c, {}, a).features.at(0).record.value<SearchResultComuni>();
    // For a municipality the zero keeps its label and loses its value: "Capienza: " followed
    // directly by the line break.
    QCOMPARE(comune.content, QStringLiteral("Capienza: \nOID 1: 7\nCodice: P1\n"));
    QCOMPARE(comune.nome, QStringLiteral("Piazza"));
}

// 1e300 and -1e19 lie outside a signed 64-bit integer, whose limits are about 9.22e18 either way,
// and infinity and NaN have no integer value. Converting such a double to an integer is undefined
// in C++, so the range has to be checked before the conversion.
void TestFeatureRecords::datesBeyondRangeShowAsEmpty_data()
{
    QTest::addColumn<double>("milliseconds");
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("-1e19") << -1e19;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

// Checked with a format and with an empty one, since the empty format must not bypass the range
// check.
void TestFeatureRecords::datesBeyondRangeShowAsEmpty()
{
    QFETCH(double, milliseconds);
    QCOMPARE(FeatureWalk::msToDate(milliseconds, "dd/MM/yyyy"), QString());
    QCOMPARE(FeatureWalk::msToDate(milliseconds, QString()), QString());
}

// Covers the rounding of the last millisecond, then the two ways an attribute is taken for a date:
// a dateformat in the configuration, or the date type in the layer description.
void TestFeatureRecords::datesAtTheLastMillisecond()
{
    // 2023-11-14 22:13:20.999 UTC
    QCOMPARE(FeatureWalk::msToDate(1700000000999.0, "dd/MM/yyyy HH:mm:ss"), QStringLiteral("14/11/2023 22:13:21"));
    // One millisecond less is not rounded: 998 stays in second 20 and prints as .998, while 999
    // above moves on to second 21.
    QCOMPARE(FeatureWalk::msToDate(1700000000998.0, "dd/MM/yyyy HH:mm:ss.zzz"), QStringLiteral("14/11/2023 22:13:20.998"));

    // RILIEVO is a date through the configuration alone, as the description does not list it.
    // VERIFICA has no configured format and is a date only by its described type.
    ConfigLayer c = config({"NOME", "RILIEVO", "VERIFICA"}, "NOME", "");
    c.fields[1].dateformat = "yyyy-MM-dd HH:mm:ss";
    c.fields[1].alias = "Rilevato";
    LayerDescription d =
        LayerDescription::fromJson(json(R"({"fields":[{"name":"VERIFICA","type":"esriFieldTypeDate","alias":"Verifica"}]})"));
    const FeatureSet a = answer(R"({"fieldAliases":{"VERIFICA":"Verifica"},"features":[{"attributes":
        {"NOME":"Ponte","RILIEVO":1700000000999,"VERIFICA":1700000000000},"geometry":{"x":1,"y":2}}]})");
    const auto r = buildOne(FeatureKind::PuntiCritici, c, d, a).features.at(0).record.value<SearchResultPuntiCritici>();
    // The comparison stops after "Verifica: " because that field has no configured format. The
    // next check asks only that the raw milliseconds do not show.
    QVERIFY2(r.content.startsWith(QStringLiteral("Rilevato: 2023-11-14 22:13:21\nVerifica: ")), qPrintable(r.content));
    QVERIFY(!r.content.contains(QStringLiteral("1700000000000")));
}

void TestFeatureRecords::subtypeAndCodedValueNames()
{
    // The id of the single subtype is 2, the value of TIPOLOGIA in the answer. SETTORE has a
    // domain only inside that subtype, TIPO_AREA only on the field itself, so each result tells
    // which place was searched.
    const LayerDescription d = LayerDescription::fromJson(json(R"({"typeIdField":"TIPOLOGIA",
      "fields":[{"name":"TIPO_AREA","type":"esriFieldTypeInteger","alias":"Tipo",
                 "domain":{"type":"codedValue","name":"t","codedValues":[{"name":"Piazza","code":1},{"name":"Parcheggio","code":2}]}}],
      "types":[{"id":2,"name":"Sanitaria","domains":{"SETTORE":{"type":"codedValue","name":"s",
               "codedValues":[{"name":"Soccorso","code":"1"},{"name":"Trasporto","code":"2"}]}}}]})"));
    const ConfigLayer c = config({"Nome", "TIPOLOGIA", "SETTORE", "TIPO_AREA"}, "Nome", "");
    // SETTORE is the number 2 here while the domain's code is the text "2". The expected
    // "Trasporto" requires codes to match across the two JSON types.
    const FeatureSet a = answer(R"({"fieldAliases":{"TIPOLOGIA":"Tipologia","SETTORE":"Settore","TIPO_AREA":"Tipo"},
      "features":[{"attributes":{"Nome":"Croce","TIPOLOGIA":2,"SETTORE":2,"TIPO_AREA":2},"geometry":{"x":1,"y":2}}]})");
    // Built without buildOne so that the cache is still there to be inspected after the build.
    DomainCache cache;
    const BuildResult result = FeatureBuild::build(FeatureKind::AssociazioniDiVolontariato, c, d, &cache, {}, a);
    // With a subtype the domain comes from the subtype: TIPO_AREA has none there and stays a number.
    QCOMPARE(result.features.at(0).record.value<SearchResultsResources>().content,
             QStringLiteral("Tipologia: Sanitaria\nSettore: Trasporto\nTipo: 2\n"));
    // The build leaves a single entry, although the description holds two coded-value domains.
    QCOMPARE(cache.size(), 1);

    // Without a type-id field the field's own domain names the code; flood zones name nothing.
    const LayerDescription plain =
        LayerDescription::fromJson(json(R"({"fields":[{"name":"TIPO_AREA","type":"esriFieldTypeInteger",
      "domain":{"type":"codedValue","name":"t","codedValues":[{"name":"Piazza","code":1},{"name":"Parcheggio","code":2}]}}]})"));
    // TIPOLOGIA is plain 2 now, because without a type-id field nothing links it to a subtype.
    // TIPO_AREA 2 becomes "Parcheggio" through the field's domain.
    QCOMPARE(buildOne(FeatureKind::AreaDiAttesa, c, plain, a).features.at(0).record.value<SearchResultsResources>().content,
             QStringLiteral("Tipologia: 2\nSettore: 2\nTipo: Parcheggio\n"));
    // Takes d, the description that gave names to the association above, so the bare numbers come
    // from the kind and not from a lack of domains.
    QCOMPARE(buildOne(FeatureKind::ZoneRiscAllagamento, c, d, a).features.at(0).record.value<SearchResultPai>().content,
             QStringLiteral("Tipologia: 2\nSettore: 2\nTipo: 2\n"));
}

// The answer is in degrees (4326) and the map in Web Mercator metres (102100). The record must
// keep the degrees in point, while its geometry and the graphic carry the projected position.
void TestFeatureRecords::geographicAnswerIsProjected()
{
    ConfigLayer c = config({"Nome", "POINT_X", "POINT_Y"}, "Nome", "");
    // lat and longitude hold the names of attributes, not coordinates. The record's texts "44.39"
    // and "9.18" are what those attributes contain.
    c.lat = "POINT_Y";
    c.longitude = "POINT_X";
    const FeatureSet a = answer(R"({"spatialReference":{"wkid":4326},"features":[
      {"attributes":{"Nome":"Piazza","POINT_X":9.18,"POINT_Y":44.39},"geometry":{"x":9.18,"y":44.39}}]})");
    const BuiltFeature f = buildOne(FeatureKind::CentroDiComando, c, {}, a).features.at(0);
    const auto r = f.record.value<SearchResultsResources>();
    QCOMPARE(r.point.point(), QPointF(9.18, 44.39));
    QCOMPARE(r.point.wkid, 4326);
    QCOMPARE(r.lat, QStringLiteral("44.39"));
    QCOMPARE(r.longitude, QStringLiteral("9.18"));
    QCOMPARE(f.graphic.geometry.wkid, 102100);
    // One degree of longitude is 20037508.34 / 180, about 111319.49 metres, so 9.18 degrees give
    // about 1021912.93. The tolerance is a centimetre, as the expected numbers are rounded to two
    // decimals.
    QVERIFY(std::abs(f.graphic.geometry.point().x() - 1021912.93) < 0.01);
    QVERIFY(std::abs(f.graphic.geometry.point().y() - 5525995.28) < 0.01);
    QCOMPARE(r.geometry.point(), f.graphic.geometry.point());
}

void TestFeatureRecords::configuredNamesMatch()
{
    // idField in mixed case never matches; an empty title falls back to the display field.
    ConfigLayer c = config({"NOME", "ID_COMUNE", "CODICE_AREA"}, "", "Id_comune");
    // Unlike the mixed-case id, this name is spelled as in the answer and matches. The value is
    // kept whole, "ITA2;ITA3", without splitting at the semicolon.
    c.codArea = "CODICE_AREA";
    const FeatureSet a = answer(R"({"displayFieldName":"NOME","features":[
      {"attributes":{"NOME":"Zòcca","ID_COMUNE":"A005","CODICE_AREA":"ITA2;ITA3"},"geometry":{"rings":[[[0,0],[0,1],[1,1],[0,0]]]}},
      {"attributes":{"NOME":"Àrola","ID_COMUNE":"A002","CODICE_AREA":"ITA1"},"geometry":{"rings":[[[0,0],[0,1],[1,1],[0,0]]]}}]})");
    const BuildResult result = buildOne(FeatureKind::Comuni, c, {}, a);
    const auto first = result.features.at(0).record.value<SearchResultComuni>();
    QCOMPARE(first.title, QStringLiteral("Zòcca"));
    QCOMPARE(first.id, QString());
    QCOMPARE(first.codiceArea, QStringLiteral("ITA2;ITA3"));
    // Zòcca precedes Àrola in the answer and still does after the build: features keep the order
    // of the answer and are not sorted by title.
    QCOMPARE(result.features.at(1).record.value<SearchResultComuni>().title, QStringLiteral("Àrola"));
}

// The path follows the same rule as the vertex: half the count minus one, cut toward zero. Three
// paths give 1.5 - 1 = 0.5, hence 0; four give 1; five give 1.5, hence 1. One path gives -0.5,
// which must become 0 and not -1.
void TestFeatureRecords::polylineCentre_data()
{
    QTest::addColumn<int>("paths");
    QTest::addColumn<int>("expectedPath");
    QTest::newRow("one path") << 1 << 0;
    QTest::newRow("three paths take the first") << 3 << 0;
    QTest::newRow("four paths take the second") << 4 << 1;
    QTest::newRow("five paths take the second") << 5 << 1;
}

// Each vertex encodes its own place, x being the path and y the vertex, so the returned point
// shows directly which one was picked.
void TestFeatureRecords::polylineCentre()
{
    QFETCH(int, paths);
    QFETCH(int, expectedPath);
    Geometry g;
    g.type = Geometry::Polyline;
    for (int i = 0; i < paths; ++i)
        g.parts.append({QPointF(i, 0), QPointF(i, 1), QPointF(i, 2), QPointF(i, 3), QPointF(i, 4)});
    // Five vertices: the vertex of index 1 (5 / 2 - 1, toward zero).
    QCOMPARE(FeatureBuild::getGeomCenter(g), std::optional<QPointF>(QPointF(expectedPath, 1)));
    // Without any part there is no vertex to pick, and the result is nullopt rather than a point
    // at the origin.
    QCOMPARE(FeatureBuild::getGeomCenter(Geometry{Geometry::Polyline, 102100, {}}), std::nullopt);
}

// The expected column holds the symbolValue of the built feature: the value of the matching entry,
// "default" for the fallback picture, or empty when there is no symbol.
void TestFeatureRecords::symbols_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // The value 2 occurs twice, first as text and then as a number, with different colours. This
    // is what lets symbols() tell the last match from the first.
    const QString numbers = R"({"drawingInfo":{"renderer":{"type":"uniqueValue","uniqueValueInfos":[
        {"value":1,"symbol":{"type":"esriSFS","color":[1,1,1,255]}},{"value":"2","symbol":{"type":"esriSFS","color":[2,2,2,255]}},
        {"value":2,"symbol":{"type":"esriSFS","color":[3,3,3,255]}}]}}})";
    const QString simple = R"({"drawingInfo":{"renderer":{"type":"simple","symbol":{"type":"esriSMS","size":8}}}})";
    QTest::newRow("number entry, text value") << int(FeatureKind::ZoneRiscAllagamento) << numbers << "1"
                                              << "1";
    // "2.0" equals neither entry as text, so it matches by number. Both entries for 2 qualify and
    // the later one must win.
    QTest::newRow("last match wins") << int(FeatureKind::ZoneRiscFrana) << numbers << "2.0"
                                     << "2";
    QTest::newRow("no match") << int(FeatureKind::ZoneRiscFrana) << numbers << "7"
                              << "";
    QTest::newRow("simple: resource default") << int(FeatureKind::AreaDiAttesa) << simple << "x"
                                              << "default";
    QTest::newRow("simple: critical default") << int(FeatureKind::PuntiCritici) << simple << "x"
                                              << "default";
    QTest::newRow("simple: flood has none") << int(FeatureKind::ZoneRiscAllagamento) << simple << "x"
                                            << "";
}

// Runs the whole way from renderer JSON through KindSymbols to the built feature, for one feature
// whose TIPO is the value of the row.
void TestFeatureRecords::symbols()
{
    QFETCH(int, kind);
    QFETCH(QString, renderer);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const FeatureKind k = FeatureKind(kind);
    ConfigLayer c = config({"NOME", "TIPO"}, "NOME", "");
    // Names the attribute whose value is looked up in the renderer. Without it the rows with a
    // unique-value renderer would have nothing to match.
    c.type = "TIPO";
    const KindSymbols s =
        KindSymbols::fromDescription(k, LayerDescription::fromJson(QJsonDocument::fromJson(renderer.toUtf8()).object()),
                                     "assets/low-res/resource1.png");
    // arg() replaces both occurrences of %1, so the title and the type are the same text. The
    // value is quoted and thus always arrives as a string, even for "1".
    const QByteArray text =
        QStringLiteral(R"({"features":[{"attributes":{"NOME":"%1","TIPO":"%1"},"geometry":{"x":1,"y":2}}]})").arg(value).toUtf8();
    const BuiltFeature f = buildOne(k, c, {}, answer(text.constData()), s).features.at(0);
    QCOMPARE(f.symbolValue, expected);
    // symbolValue is "2" for the second and the third entry alike; only the colour proves that the
    // third was used.
    if (expected == QLatin1String("2"))
        QCOMPARE(f.graphic.symbol.color, QColor(3, 3, 3));
    if (expected == QLatin1String("default")) {
        // The fallback is the picture at 30 by 30, not the size 8 marker that the simple renderer
        // describes.
        QCOMPARE(f.graphic.symbol.type, Symbol::PictureMarker);
        QCOMPARE(f.graphic.symbol.width, 30.0);
        QCOMPARE(f.graphic.symbol.height, 30.0);
        // The record has a different type per kind, and QVariant::value() returns a
        // default-constructed object when asked for the wrong one, so the kind has to select the
        // type.
        const Symbol recordSymbol = k == FeatureKind::PuntiCritici ? f.record.value<SearchResultPuntiCritici>().symbol
                                                                   : f.record.value<SearchResultsResources>().symbol;
        QCOMPARE(recordSymbol.url, QStringLiteral("assets/low-res/resource1.png"));
    }
    if (expected.isEmpty())
        QVERIFY(f.graphic.symbol.isNull());
}

// The second of three features has no geometry. A resource build skips it and goes on, while a
// municipality build stops there with an error.
void TestFeatureRecords::failingFeature()
{
    const ConfigLayer c = config({"NOME"}, "NOME", "");
    const FeatureSet a = answer(R"({"features":[{"attributes":{"NOME":"a"},"geometry":{"x":1,"y":2}},
      {"attributes":{"NOME":"b"}},{"attributes":{"NOME":"c"},"geometry":{"x":3,"y":4}}]})");
    const BuildResult resources = buildOne(FeatureKind::AreaDiAttesa, c, {}, a);
    // Features "a" and "c" are built and "b" is counted in skipped, so 2 + 1 accounts for the
    // three in the answer.
    QCOMPARE(resources.features.size(), 2);
    QCOMPARE(resources.skipped, 1);
    const BuildResult comuni = buildOne(FeatureKind::Comuni, c, {}, a);
    QVERIFY(!comuni.error.isEmpty());
    // What was built before the failure stays in the result: "a" is there, and "c" is not reached.
    QCOMPARE(comuni.features.size(), 1);
}

QTEST_GUILESS_MAIN(TestFeatureRecords)
#include "tst_feature_records.moc"
