#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QString>

// An ArcGIS symbol: picture marker (from a URL or base64 image data), simple marker, simple
// line or simple fill with an outline. Sizes are in screen points.
struct Symbol
{
    enum Type { None, PictureMarker, SimpleMarker, SimpleLine, SimpleFill };

    Type type = None;
    QColor color;        // fill, line or marker colour
    QColor outlineColor; // fill and marker outline
    double outlineWidth = 0;
    double size = 0;   // marker size
    double width = 0;  // picture width, or line width
    double height = 0; // picture height
    QString url;       // picture source: http(s), qrc: or a resource path
    QImage image;      // decoded picture, when the data came with the symbol or was loaded

    bool isNull() const { return type == None; }

    static Symbol fromJson(const QJsonObject &json);
    // A picture symbol of the given size showing a picture of the app's assets.
    static Symbol picture(const QString &assetPath, double width, double height);
    static Symbol fill(const QColor &fill, const QColor &outline, double outlineWidth);
    static QString typeName(Type type);
};

// Reads an ArcGIS [r, g, b, a] colour array.
QColor colorFromJson(const QJsonValue &value);
