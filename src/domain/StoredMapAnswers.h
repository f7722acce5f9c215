#pragma once

#include "map/FeatureSet.h"
#include "map/LayerDescription.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The map answers a start without network needs to draw the boundaries: the base map's tile
// scheme and the municipality layer's description and query answer, as the last run that got
// them received them. Public data, one plain file each in the data folder; an answer is given
// back only for the very address it came from, and a damaged file counts as none.
namespace StoredMapAnswers {

bool writeScheme(const QString &dataDir, const QString &serviceUrl, const QByteArray &json);
std::optional<QByteArray> readScheme(const QString &dataDir, const QString &serviceUrl);

struct Boundaries
{
    LayerDescription description;
    FeatureSet answer;
};
// `answer`: the bytes of a query answer that FeatureSet::parse accepted, stored as they are.
bool writeBoundaries(const QString &dataDir, const QString &layerUrl, const QString &where, const QJsonObject &description,
                     const QByteArray &answer);
// None also when the kept answer holds more vertices than MaxBoundaryVertices.
std::optional<Boundaries> readBoundaries(const QString &dataDir, const QString &layerUrl, const QString &where);
inline constexpr qsizetype MaxBoundaryVertices = 1000000;

QString schemeFile(const QString &dataDir);
QString boundariesFile(const QString &dataDir);

} // namespace StoredMapAnswers
