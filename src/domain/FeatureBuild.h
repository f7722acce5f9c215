#pragma once

#include "domain/FeatureWalk.h"
#include "domain/SearchResults.h"
#include "map/GraphicsLayer.h"
#include "map/Renderer.h"

#include <optional>

// What the layer's drawing information gave a kind: its unique-value list, or the
// default-symbol mode with the kind's default picture.
struct KindSymbols
{
    Renderer renderer;          // hasUniqueValueList tells whether there is a list
    bool defaultSymbol = false; // the layer has no unique-value list
    QString defaultPicture;     // asset path of the kind's default picture

    // Algorithm of the drawing information for one kind: a layer description's renderer.
    static KindSymbols fromDescription(FeatureKind kind, const LayerDescription &description, const QString &defaultPicture);
};

// One feature turned into its record and graphic; `symbolValue` is the matching
// unique value, "default" for a default picture, null for neither.
struct BuiltFeature
{
    QVariant record;
    Graphic graphic;
    QString symbolValue;
};

// The records and graphics of one answer of one kind, in answer order.
struct BuildResult
{
    QList<BuiltFeature> features;
    QString error; // municipalities: the build stopped here; empty when it completed
    int skipped = 0;

    QList<Graphic> graphics() const;
};

namespace FeatureBuild {

// The centre of a geometry: a point itself, the middle vertex of the middle path of a
// polyline, the centre of a polygon's extent; none for anything else.
std::optional<QPointF> getGeomCenter(const Geometry &geometry);

// Transparent fill, opaque slate-grey (#5B6770) outline of width 4.
Symbol boundarySymbol();

BuildResult build(FeatureKind kind, const ConfigLayer &config, const LayerDescription &description, DomainCache *domains,
                  const KindSymbols &symbols, const FeatureSet &answer);

} // namespace FeatureBuild
