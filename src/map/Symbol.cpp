/*
 * Builds symbols from ArcGIS JSON, from a resource picture or from plain colours. In JSON the type
 * string decides which size fields are filled, and embedded pictures pass through a process-wide
 * cache guarded by a mutex. Unreadable input gives invalid colours, null images or type None, not
 * an error.
 */
#include "map/Symbol.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QMutex>

namespace {

// Layer descriptions repeat the same few pictures in every class of every renderer: each distinct
// picture is decoded once and shared (QImage is implicitly shared).
QImage decodedPicture(const QByteArray &base64)
{
    static QMutex mutex;
    static QHash<QByteArray, QImage> decoded;
    constexpr qsizetype MostPictures = 256;
    QMutexLocker lock(&mutex);
    const auto found = decoded.constFind(base64);
    if (found != decoded.constEnd())
        return *found;
    QImage image;
    image.loadFromData(QByteArray::fromBase64(base64));
    // At 256 pictures the table is emptied whole; images already handed out keep their pixels,
    // which are reference counted.
    if (decoded.size() >= MostPictures)
        decoded.clear();
    // A failed decode is stored too, as a null image, so the same data is not tried again until
    // the table is emptied.
    decoded.insert(base64, image);
    return image;
}

} // namespace

QColor colorFromJson(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    if (a.size() < 3)
        return {};
    return QColor(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.size() > 3 ? a.at(3).toInt() : 255);
}

Symbol Symbol::fromJson(const QJsonObject &json)
{
    Symbol s;
    const QString type = json.value(QLatin1String("type")).toString();
    const QJsonObject outline = json.value(QLatin1String("outline")).toObject();
    s.outlineColor = colorFromJson(outline.value(QLatin1String("color")));
    s.outlineWidth = outline.value(QLatin1String("width")).toDouble();
    // Colours are read whatever the type, so a symbol of unknown type can carry colours and still
    // be null by isNull.
    s.color = colorFromJson(json.value(QLatin1String("color")));
    if (type == QLatin1String("esriPMS")) {
        s.type = PictureMarker;
        s.width = json.value(QLatin1String("width")).toDouble(16);
        s.height = json.value(QLatin1String("height")).toDouble(16);
        s.url = json.value(QLatin1String("url")).toString();
        const QByteArray data = json.value(QLatin1String("imageData")).toString().toLatin1();
        if (!data.isEmpty())
            s.image = decodedPicture(data);
    } else if (type == QLatin1String("esriSMS")) {
        s.type = SimpleMarker;
        s.size = json.value(QLatin1String("size")).toDouble(8);
    } else if (type == QLatin1String("esriSLS")) {
        s.type = SimpleLine;
        s.width = json.value(QLatin1String("width")).toDouble(1);
    } else if (type == QLatin1String("esriSFS")) {
        s.type = SimpleFill;
    }
    return s;
}

Symbol Symbol::picture(const QString &assetPath, double width, double height)
{
    Symbol s;
    s.type = PictureMarker;
    s.width = width;
    s.height = height;
    s.url = assetPath;
    // "img/a.png" becomes ":/img/a.png". If no such resource exists, image stays null but the type
    // is still PictureMarker.
    const QString resource = assetPath.startsWith(QLatin1Char(':')) ? assetPath : QStringLiteral(":/") + assetPath;
    if (QFile::exists(resource))
        s.image.load(resource);
    return s;
}

Symbol Symbol::fill(const QColor &fill, const QColor &outline, double outlineWidth)
{
    Symbol s;
    s.type = SimpleFill;
    s.color = fill;
    s.outlineColor = outline;
    s.outlineWidth = outlineWidth;
    return s;
}

QString Symbol::typeName(Type type)
{
    // The reverse of the type strings in fromJson: a new Type needs a case in both.
    switch (type) {
    case PictureMarker:
        return QStringLiteral("esriPMS");
    case SimpleMarker:
        return QStringLiteral("esriSMS");
    case SimpleLine:
        return QStringLiteral("esriSLS");
    case SimpleFill:
        return QStringLiteral("esriSFS");
    case None:
        break;
    }
    return QString();
}
