#pragma once

#include "domain/LayerRecord.h"

#include <QList>

// The record at a position of the configuration, or null when the file has no layer there.
inline const LayerRecord *recordAt(const QList<LayerRecord> &records, int position)
{
    return position >= 0 && position < records.size() ? &records.at(position) : nullptr;
}
