/*
 * Turns the features of one answer into graphics and typed records, in answer order. build hands
 * the answer to a FeatureWalk, then for each feature takes the walked texts, chooses a symbol,
 * prepares geometry and centre, and packs them into the record type of the kind. That record also
 * becomes the attributes of the graphic. KindSymbols decides beforehand whether symbols come from
 * the layer's unique-value list or from the kind's default.
 */
#include "domain/FeatureBuild.h"

namespace {

// Slate grey: apart from the buttons' orange and the alert levels' colours.
const QColor Boundary(0x5B, 0x67, 0x70);
constexpr double DefaultPictureSize = 30;

struct SymbolChoice
{
    Symbol symbol;
    QString value;
};

// The order of the tests matters. Municipalities get the boundary symbol whatever the layer says,
// and a unique-value list without a match gives an empty symbol and a null value instead of
// falling back to the default.
SymbolChoice chooseSymbol(FeatureKind kind, const KindSymbols &symbols, const Symbol &defaultPicture, const QString &matchText)
{
    if (kind == FeatureKind::Comuni)
        return {FeatureBuild::boundarySymbol(), QString()};
    if (symbols.renderer.hasUniqueValueList) {
        if (const Renderer::UniqueValue *u = symbols.renderer.match(matchText))
            return {u->symbol, u->value};
        return {};
    }
    if (!symbols.defaultSymbol)
        return {};
    if (kind == FeatureKind::ZoneRiscAllagamento)
        return {};
    if (kind == FeatureKind::ZoneRiscFrana) // a picture cannot fill a polygon: a brown wash
        return {Symbol::fill(QColor(150, 90, 40, 160), QColor(110, 60, 20), 1), QStringLiteral("default")};
    return {defaultPicture, QStringLiteral("default")};
}

QString failure(const Feature &feature)
{
    if (feature.geometry.isNull())
        return QStringLiteral("geometria mancante");
    return QString();
}

} // namespace

KindSymbols KindSymbols::fromDescription(FeatureKind kind, const LayerDescription &description, const QString &defaultPicture)
{
    KindSymbols s;
    s.renderer = description.renderer;
    s.defaultPicture = defaultPicture;
    // A list, when there is one, excludes the default mode; ZoneRiscAllagamento has no default
    // even without a list.
    s.defaultSymbol = kind != FeatureKind::ZoneRiscAllagamento && !s.renderer.hasUniqueValueList;
    return s;
}

QList<Graphic> BuildResult::graphics() const
{
    QList<Graphic> out;
    out.reserve(features.size());
    for (const BuiltFeature &f : features)
        out.append(f.graphic);
    return out;
}

namespace FeatureBuild {

Symbol boundarySymbol()
{
    QColor fill = Boundary;
    // Zero alpha hides the fill but leaves the outline, which uses the untouched Boundary colour,
    // opaque.
    fill.setAlphaF(0);
    return Symbol::fill(fill, Boundary, 4);
}

std::optional<QPointF> getGeomCenter(const Geometry &g)
{
    switch (g.type) {
    case Geometry::Point:
        if (g.parts.isEmpty() || g.parts.first().isEmpty())
            return std::nullopt;
        return g.point();
    case Geometry::Polyline: {
        const qsizetype n = g.parts.size();
        if (n == 0)
            return std::nullopt;
        // The cast truncates, so the index lies at or just before the middle: 1 path gives -0.5
        // and so 0, 4 give 1, 5 give 1.5 and so 1. The vertex index below follows the same rule.
        const qsizetype i = qMax<qsizetype>(0, qsizetype(double(n) / 2 - 1));
        const QList<QPointF> &path = g.parts.at(i);
        const qsizetype m = path.size();
        if (m == 0)
            return std::nullopt;
        const qsizetype j = qMax<qsizetype>(0, qsizetype(double(m) / 2 - 1));
        return path.at(j);
    }
    case Geometry::Polygon: {
        const QRectF e = g.extent();
        // A null extent alone is not proof of an empty polygon, since one collapsed to a single
        // point has zero width and height too; the first ring must also be empty.
        if (e.isNull() && g.parts.value(0).isEmpty())
            return std::nullopt;
        return e.center();
    }
    default:
        return std::nullopt;
    }
}

BuildResult build(FeatureKind kind, const ConfigLayer &config, const LayerDescription &description, DomainCache *domains,
                  const KindSymbols &symbols, const FeatureSet &answer)
{
    BuildResult result;
    FeatureWalk walker(kind, config, description, domains);
    // One picture for the whole answer, read once.
    const Symbol defaultPicture = symbols.defaultSymbol && !symbols.defaultPicture.isEmpty()
                                      ? Symbol::picture(symbols.defaultPicture, DefaultPictureSize, DefaultPictureSize)
                                      : Symbol();
    // Must come before the first walk: captions and the title field depend on this answer's
    // aliases and display field.
    walker.beginAnswer(answer);
    result.features.reserve(answer.features.size());
    for (const Feature &feature : answer.features) {
        const QString error = failure(feature);
        if (!error.isEmpty()) {
            // A municipality without geometry ends the build, and the features built so far stay
            // in the result; other kinds just count the feature as skipped.
            if (kind == FeatureKind::Comuni) {
                result.error = error;
                return result;
            }
            ++result.skipped;
            continue;
        }
        const WalkResult w = walker.walk(feature);
        BuiltFeature built;
        // Municipalities keep the coordinates of the answer; the other kinds are drawn in Web
        // Mercator.
        const bool projected = kind != FeatureKind::Comuni;
        built.graphic.geometry = projected ? feature.geometry.toWebMercator() : feature.geometry;
        // Resources are matched against the unique values by title, the other kinds by type text.
        const QString matchText = FeatureKinds::isResource(kind) ? w.title : w.tipo;
        const SymbolChoice choice = chooseSymbol(kind, symbols, defaultPicture, matchText);
        built.graphic.symbol = choice.symbol;
        built.symbolValue = choice.value;
        // The second test is needed because a unique-value list may itself hold a value called
        // "default". Resource and PuntiCritici records carry a symbol only in default mode, while
        // the graphic has the chosen one in either case.
        const bool usesDefault = choice.value == QLatin1String("default") && !symbols.renderer.hasUniqueValueList;
        // The centre is taken from the unprojected geometry and keeps its wkid, so in a record it
        // can be in another coordinate system than the projected geometry beside it.
        Geometry centre;
        const Geometry &g = feature.geometry;
        if (g.type == Geometry::Point && g.parts.size() == 1 && g.parts.first().size() == 1) {
            centre = g; // a point is its own centre: shared, not built again
        } else if (const auto c = getGeomCenter(g)) {
            centre.type = Geometry::Point;
            centre.wkid = feature.geometry.wkid;
            centre.parts = {{*c}};
        }
        switch (kind) {
        case FeatureKind::Comuni: {
            SearchResultComuni r{w.title, w.content, w.id, w.codiceArea, w.title, feature.geometry, choice.symbol};
            built.record = QVariant::fromValue(r);
            break;
        }
        case FeatureKind::AreaDiAttesa:
        case FeatureKind::CentroDiComando:
        case FeatureKind::AssociazioniDiVolontariato: {
            SearchResultsResources r{w.title,
                                     w.content,
                                     w.id,
                                     FeatureKinds::kindText(kind),
                                     built.graphic.geometry,
                                     centre,
                                     usesDefault ? choice.symbol : Symbol(),
                                     w.lat,
                                     w.longitude};
            built.record = QVariant::fromValue(r);
            break;
        }
        case FeatureKind::PuntiCritici: {
            SearchResultPuntiCritici r{w.title,   usesDefault ? choice.symbol : Symbol(),
                                       w.content, built.graphic.geometry,
                                       w.id,      w.tipo,
                                       w.lat,     w.longitude,
                                       centre};
            built.record = QVariant::fromValue(r);
            break;
        }
        case FeatureKind::ZoneRiscFrana:
        case FeatureKind::ZoneRiscAllagamento: {
            SearchResultPai r{w.title, choice.symbol, w.content, built.graphic.geometry, w.id, w.tipo};
            built.record = QVariant::fromValue(r);
            break;
        }
        }
        // Set before the move below, after which built must not be read.
        built.graphic.attributes = built.record;
        result.features.append(std::move(built));
    }
    return result;
}

} // namespace FeatureBuild
