#include "domain/StoredMapAnswers.h"

#include "core/AtomicFile.h"
#include "map/FeatureStream.h"

#include <QDir>
#include <QJsonDocument>

namespace {

constexpr int Version = 1;

bool writeObject(const QString &path, QJsonObject object)
{
    // The object was taken by value, so the version is added here for both kinds of file without
    // touching the caller's data.
    object.insert(QStringLiteral("version"), Version);
    return AtomicFile::write(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The object of a stored file when it is whole, of this version and for this address.
std::optional<QJsonObject> decodeObject(const QByteArray &bytes, const QString &url)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("version")).toInt() != Version || object.value(QStringLiteral("url")).toString() != url)
        return std::nullopt;
    return object;
}

std::optional<QJsonObject> readObject(const QString &path, const QString &url)
{
    bool exists = false;
    const QByteArray bytes = AtomicFile::read(path, &exists);
    if (!exists)
        return std::nullopt;
    return decodeObject(bytes, url);
}

// Both writers open the boundaries file with the answer: its bytes, and the rest of the file as
// an object of its own, so that the polygons are read in one pass rather than as a document.
bool splitAnswer(const QByteArray &file, QByteArray *answer, QByteArray *rest)
{
    const QByteArray head = QByteArrayLiteral("{\"answer\":");
    if (!file.startsWith(head))
        return false;
    const qsizetype length = FeatureStream::valueLength(file, head.size());
    if (length < 0)
        return false;
    qsizetype next = head.size() + length;
    while (next < file.size() && QByteArrayView(" \t\r\n").contains(file.at(next)))
        ++next;
    if (next >= file.size() || file.at(next) != ',')
        return false;
    *answer = file.sliced(head.size(), length);
    *rest = '{' + file.sliced(next + 1);
    return true;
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
    // Parsing before writing keeps an answer that is not a JSON object from replacing a good
    // stored scheme.
    const QJsonDocument scheme = QJsonDocument::fromJson(json);
    if (!scheme.isObject())
        return false;
    return writeObject(schemeFile(dataDir), {{QStringLiteral("url"), serviceUrl}, {QStringLiteral("scheme"), scheme.object()}});
}

std::optional<QByteArray> readScheme(const QString &dataDir, const QString &serviceUrl)
{
    const std::optional<QJsonObject> stored = readObject(schemeFile(dataDir), serviceUrl);
    // readObject() vouches only for the wrapper, so the type of the scheme itself is checked here.
    if (!stored || !stored->value(QStringLiteral("scheme")).isObject())
        return std::nullopt;
    // The scheme is serialised again from the parsed object, so its content matches what was
    // stored but its spacing and key order may differ from the bytes first received.
    return QJsonDocument(stored->value(QStringLiteral("scheme")).toObject()).toJson(QJsonDocument::Compact);
}

bool writeBoundaries(const QString &dataDir, const QString &layerUrl, const QString &where, const QJsonObject &description,
                     const QByteArray &answer)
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
    bool exists = false;
    const QByteArray file = AtomicFile::read(boundariesFile(dataDir), &exists);
    if (!exists)
        return std::nullopt;
    QByteArray answerBytes, rest;
    const bool split = splitAnswer(file, &answerBytes, &rest);
    const std::optional<QJsonObject> stored = decodeObject(split ? rest : file, layerUrl);
    if (!stored || stored->value(QStringLiteral("where")).toString() != where
        || !stored->value(QStringLiteral("description")).isObject())
        return std::nullopt;
    Boundaries kept{LayerDescription::fromJson(stored->value(QStringLiteral("description")).toObject()), {}};
    // Anything the one pass does not take for certain is read from the whole document, as before.
    if (!split || stored->contains(QStringLiteral("answer")) || !FeatureSet::parse(answerBytes, &kept.answer, nullptr)) {
        const std::optional<QJsonObject> whole = split ? decodeObject(file, layerUrl) : stored;
        if (!whole || !whole->value(QStringLiteral("answer")).isObject())
            return std::nullopt;
        kept.answer = FeatureSet::fromJson(whole->value(QStringLiteral("answer")).toObject());
    }
    if (!drawable(kept.answer))
        return std::nullopt;
    return kept;
}

} // namespace StoredMapAnswers
