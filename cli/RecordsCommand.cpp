// allodra-check records: the app's attribute walk and build for one kind, on a saved layer
// description and a saved query answer.
#include "Command.h"

#include "domain/FeatureBuild.h"
#include "domain/KindQuery.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const char *Usage = "records --config FILE --position N --layer DESCRIPTION.json --query ANSWER.json [--municipality ID]";

// On failure the error reads "path: reason" and out keeps its old content, so callers must test
// the result before they use the bytes.
bool readFile(const QString &path, QByteArray *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    *out = f.readAll();
    return true;
}

// Gives the shape's type name and spatial reference without its coordinates, which keeps a polygon
// record short.
QJsonObject geometryJson(const Geometry &g)
{
    return {{"type", Geometry::typeName(g.type)}, {"wkid", g.wkid}};
}

// A null geometry becomes JSON null, and the test comes before point() is asked for coordinates.
QJsonValue pointJson(const Geometry &g)
{
    if (g.isNull())
        return QJsonValue();
    return QJsonObject{{"x", g.point().x()}, {"y", g.point().y()}};
}

// The variant's stored type picks the members to write. The exact metatype is compared because
// canConvert alone would also accept a type that merely converts to the wanted one.
QJsonObject recordJson(const QVariant &record)
{
    if (record.canConvert<SearchResultComuni>() && record.metaType() == QMetaType::fromType<SearchResultComuni>()) {
        const auto r = record.value<SearchResultComuni>();
        return {{"title", r.title},           {"content", r.content}, {"id", r.id},
                {"codiceArea", r.codiceArea}, {"nome", r.nome},       {"geometry", geometryJson(r.geometry)}};
    }
    if (record.metaType() == QMetaType::fromType<SearchResultsResources>()) {
        const auto r = record.value<SearchResultsResources>();
        return {{"title", r.title},
                {"content", r.content},
                {"id", r.id},
                {"tipologia", r.tipologia},
                {"lat", r.lat},
                {"long", r.longitude},
                {"point", pointJson(r.point)},
                {"geometry", geometryJson(r.geometry)}};
    }
    if (record.metaType() == QMetaType::fromType<SearchResultPuntiCritici>()) {
        const auto r = record.value<SearchResultPuntiCritici>();
        return {{"title", r.title},
                {"content", r.content},
                {"id", r.id},
                {"tipo", r.tipo},
                {"lat", r.lat},
                {"long", r.longitude},
                {"point", pointJson(r.point)},
                {"geometry", geometryJson(r.geometry)}};
    }
    // No test guards this last case: a record that matched none of the types above is read as
    // SearchResultPai, so a new record type needs its own branch before this line.
    const auto r = record.value<SearchResultPai>();
    return {{"title", r.title}, {"content", r.content}, {"id", r.id}, {"tipo", r.tipo}, {"geometry", geometryJson(r.geometry)}};
}

// The picture handed to KindSymbols::fromDescription as its default. Kinds without a case get a
// null string; Comuni would too, but run() gives that kind empty symbols without calling this.
QString defaultPicture(FeatureKind kind)
{
    switch (kind) {
    case FeatureKind::AreaDiAttesa:
        return QStringLiteral("assets/low-res/resource1.png");
    case FeatureKind::CentroDiComando:
        return QStringLiteral("assets/low-res/resource2.png");
    case FeatureKind::AssociazioniDiVolontariato:
        return QStringLiteral("assets/low-res/assocVolontariato_Big.png");
    case FeatureKind::PuntiCritici:
        return QStringLiteral("assets/low-res/PuntiCritici.png");
    default:
        return QString();
    }
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption config(QStringLiteral("config"), QString(), QStringLiteral("file"));
    const QCommandLineOption position(QStringLiteral("position"), QString(), QStringLiteral("n"));
    const QCommandLineOption layer(QStringLiteral("layer"), QString(), QStringLiteral("file"));
    const QCommandLineOption query(QStringLiteral("query"), QString(), QStringLiteral("file"));
    const QCommandLineOption municipality(QStringLiteral("municipality"), QString(), QStringLiteral("id"));
    parser.addOptions({config, position, layer, query, municipality});
    if (!parser.parse(QStringList{QStringLiteral("records")} + args))
        return Command::usageError(parser.errorText(), Usage);
    // The first missing option in this order is the one reported, so leaving out both --layer and
    // --query names --layer.
    for (const QCommandLineOption &o : {config, position, layer, query}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }
    bool ok = false;
    const int n = parser.value(position).toInt(&ok);
    FeatureKind kind;
    // The flag is tested first because toInt() returns 0 for text that is no number, which would
    // otherwise pass as position 0. Past this line kind has been set by fromPosition().
    if (!ok || !FeatureKinds::fromPosition(n, &kind))
        return Command::usageError(QStringLiteral("--position must be 0 to 6"), Usage);

    QByteArray bytes;
    QString error;
    LayerConfiguration c;
    // The || stops at the first failure, so error holds the message of the step that failed, and
    // parse() is not run on bytes that could not be read. The same buffer serves the three files
    // in turn.
    if (!readFile(parser.value(config), &bytes, &error) || !LayerConfiguration::parse(bytes, &c, &error))
        return Command::jsonError(error);
    // A valid position can still lie beyond this configuration: with 5 layers, position 6 names a
    // kind but has no layer. The test must come before at(n), which requires an index in range.
    if (n >= c.layers.size())
        return Command::jsonError(QStringLiteral("no layer at position %1").arg(n));
    LayerDescription description;
    if (!readFile(parser.value(layer), &bytes, &error) || !LayerDescription::parse(bytes, &description, &error))
        return Command::jsonError(error);
    FeatureSet answer;
    if (!readFile(parser.value(query), &bytes, &error) || !FeatureSet::parse(bytes, &answer, &error))
        return Command::jsonError(error);

    // A reference into c.layers, used down to the where clause, so c must stay alive and its list
    // unchanged until then.
    const ConfigLayer &l = c.layers.at(n);
    const KindSymbols symbols =
        kind == FeatureKind::Comuni ? KindSymbols() : KindSymbols::fromDescription(kind, description, defaultPicture(kind));
    DomainCache domains;
    const BuildResult result = FeatureBuild::build(kind, l, description, &domains, symbols, answer);
    QJsonArray records;
    for (const BuiltFeature &f : result.features) {
        QJsonObject o = recordJson(f.record);
        // A null string is written as JSON null, while an empty but non-null one stays a string.
        o.insert("symbolValue", f.symbolValue.isNull() ? QJsonValue() : QJsonValue(f.symbolValue));
        records.append(o);
    }
    // For Comuni the layer's expression is taken as it stands and --municipality has no effect.
    // Other kinds get a clause built from the expression and the given id; without that option the
    // value stays null.
    QJsonValue where;
    if (kind == FeatureKind::Comuni)
        where = l.expression;
    else if (parser.isSet(municipality))
        where = KindQuery::whereClause(l.expression, parser.value(municipality));
    QJsonObject out{{"where", where}, {"defaultSymbol", symbols.defaultSymbol}, {"records", records}};
    // A build error is reported beside whatever records were built, and the exit code remains 0; a
    // caller has to look for the "error" member.
    if (!result.error.isEmpty())
        out.insert("error", result.error);
    Command::printJson(out);
    return 0;
}

const Command::Registration registration("records", Usage, run);

} // namespace
