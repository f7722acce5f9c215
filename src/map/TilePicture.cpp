#include "map/TilePicture.h"

#include "map/TiledLayer.h"

#include <QBuffer>
#include <QImageReader>

#include <array>

namespace {

// The colours seen so far and their indexes: open addressing over twice the most a table holds.
class ColourTable
{
public:
    // The colour's index, or -1 once a 257th colour comes.
    int indexOf(QRgb colour)
    {
        quint32 slot = (colour * 2654435761u) >> (32 - Bits);
        while (m_used[slot]) {
            if (m_colours[slot] == colour)
                return m_index[slot];
            slot = (slot + 1) & (Slots - 1);
        }
        if (m_table.size() == 256)
            return -1;
        m_used[slot] = true;
        m_colours[slot] = colour;
        m_index[slot] = uchar(m_table.size());
        m_table.append(colour);
        return m_index[slot];
    }
    const QList<QRgb> &table() const { return m_table; }

private:
    static constexpr int Bits = 9, Slots = 1 << Bits;
    std::array<bool, Slots> m_used{};
    std::array<QRgb, Slots> m_colours{};
    std::array<uchar, Slots> m_index{};
    QList<QRgb> m_table;
};

} // namespace

namespace TilePicture {

QImage indexed(const QImage &image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return {};
    QImage out(image.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return {};
    ColourTable colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *line = out.scanLine(y);
        // Drawn maps come in runs of one colour: the last one is looked up once.
        QRgb last = ~in[0];
        int index = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (in[x] != last) {
                last = in[x];
                index = colours.indexOf(last);
                if (index < 0)
                    return {};
            }
            line[x] = uchar(index);
        }
    }
    out.setColorTable(colours.table());
    return out;
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Tile servers send PNG or JPEG: known by their first bytes, they are read without asking
    // every picture plugin whether it knows the format.
    static const QByteArray Png("\x89PNG\r\n\x1a\n", 8), Jpeg("\xff\xd8\xff", 3);
    if (bytes.startsWith(Png) || bytes.startsWith(Jpeg)) {
        reader.setFormat(bytes.startsWith(Png) ? "png" : "jpeg");
        reader.setAutoDetectImageFormat(false);
    }
    const QSize size = reader.size();
    if (size.width() > TileScheme::MaxTileSize || size.height() > TileScheme::MaxTileSize)
        return {};
    QImage image;
    if (!reader.read(&image) || image.width() > TileScheme::MaxTileSize || image.height() > TileScheme::MaxTileSize)
        return {};
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8)
        return image;
    if (image.depth() < 8)
        return std::move(image).convertToFormat(QImage::Format_Indexed8);
    if (QImage few = indexed(image); !few.isNull())
        return few;
    if (!image.hasAlphaChannel())
        return std::move(image).convertToFormat(QImage::Format_RGB888);
    // In place where the depth allows it: a tile never needs two buffers at once.
    return std::move(image).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace TilePicture
