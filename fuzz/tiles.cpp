// A base map's tile scheme and the tile ranges a view asks of it.
#include "Harness.h"

#include "map/TiledLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    TileScheme scheme;
    QString error;
    if (!TileScheme::parse(fuzzBytes(data, size), &scheme, &error) || !scheme.isValid())
        return 0;
    // A phone-sized view over the scheme's own extents, at each level's resolution.
    for (const QRectF &extent : {scheme.initialExtent, scheme.fullExtent}) {
        for (const TileLod &lod : scheme.lods) {
            const TileScheme::Range range = scheme.cover(extent, lod.resolution);
            if (range.isSane())
                (void)range.tileRect(scheme.origin, range.row0, range.col0);
        }
    }
    return 0;
}
