#include "domain/StoredMapAnswers.h"

#include "core/AtomicFile.h"

#include <QDir>
#include <QJsonDocument>

namespace {

constexpr int Version = 1;

bool writeObject(const QString &path, QJsonObject object)
{
    object.insert(QStringLiteral("version"), Version);
    return AtomicFile::write(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The stored object when it is whole, of this version and for this address.
std::optional<QJsonObject> readObject(const QString &path, const QString &url)
{
    bool exists = false;
    const QByteArray bytes = AtomicFile::read(path, &exists);
    if (!exists)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("version")).toInt() != Version || object.value(QStringLiteral("url")).toString() != url)
        return std::nullopt;
    return object;
}

// A kept answer is drawn at a start without network, before anything else can be shown:
// one too large to draw counts as none rather than coming back at every start.
bool drawable(const FeatureSet &answer)
{
    qsizetype vertices = 0;
    for (const Feature &f : answer.features) {
        for (const QList<QPointF> &part : f.geometry.parts)
            vertices += part.size();
    }
    return vertices <= StoredMapAnswers::MaxBoundaryVertices;
}

} // namespace

namespace StoredMapAnswers {

QString schemeFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("mappa-base.json"));
}

QString boundariesFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("comuni.json"));
}

bool writeScheme(const QString &dataDir, const QString &serviceUrl, const QByteArray &json)
{
    const QJsonDocument scheme = QJsonDocument::fromJson(json);
    if (!scheme.isObject())
        return false;
    return writeObject(schemeFile(dataDir), {{QStringLiteral("url"), serviceUrl}, {QStringLiteral("scheme"), scheme.object()}});
}

std::optional<QByteArray> readScheme(const QString &dataDir, const QString &serviceUrl)
{
    const std::optional<QJsonObject> stored = readObject(schemeFile(dataDir), serviceUrl);
    if (!stored || !stored->value(QStringLiteral("scheme")).isObject())
        return std::nullopt;
    return QJsonDocument(stored->value(QStringLiteral("scheme")).toObject()).toJson(QJsonDocument::Compact);
}

bool writeBoundaries(const QString &dataDir, const QString &layerUrl, const QString &where,
                     const QJsonObject &description, const QByteArray &answer)
{
    // The answer goes in as its own bytes, first as the document would order the keys: the
    // polygons are not decoded and encoded again, and the file reads as it always has.
    QJsonObject rest{{QStringLiteral("url"), layerUrl},
                     {QStringLiteral("where"), where},
                     {QStringLiteral("description"), description},
                     {QStringLiteral("version"), Version}};
    const QByteArray tail = QJsonDocument(rest).toJson(QJsonDocument::Compact).sliced(1);
    QByteArray file;
    file.reserve(answer.size() + tail.size() + 16);
    file.append("{\"answer\":").append(answer).append(',').append(tail);
    return AtomicFile::write(boundariesFile(dataDir), file);
}

std::optional<Boundaries> readBoundaries(const QString &dataDir, const QString &layerUrl, const QString &where)
{
    const std::optional<QJsonObject> stored = readObject(boundariesFile(dataDir), layerUrl);
    if (!stored || stored->value(QStringLiteral("where")).toString() != where
        || !stored->value(QStringLiteral("description")).isObject() || !stored->value(QStringLiteral("answer")).isObject())
        return std::nullopt;
    Boundaries kept{LayerDescription::fromJson(stored->value(QStringLiteral("description")).toObject()),
                    FeatureSet::fromJson(stored->value(QStringLiteral("answer")).toObject())};
    if (!drawable(kept.answer))
        return std::nullopt;
    return kept;
}

} // namespace StoredMapAnswers
