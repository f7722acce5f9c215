#pragma once

#include <QByteArray>
#include <QImage>

// A base-map tile's picture in the form the map keeps it: a tile stays in memory for as long
// as the view is near it, so it is held in the least memory that draws the same pixels.
namespace TilePicture {

// Null when the bytes do not decode or the picture is larger than a tile may be (checked
// before decoding). A tile of at most 256 colours, as most drawn maps are, keeps one byte a
// pixel and its colours; any other keeps three bytes a pixel when opaque and four otherwise.
QImage decode(const QByteArray &bytes);

// The picture with its pixels as indexes into a table of its colours, or null when it has
// more than 256 (or is of a format with premultiplied colours, whose table would round them).
QImage indexed(const QImage &image);

} // namespace TilePicture
