/*
 * Hands ready-made cells to a QML view: setCells() swaps the whole list inside a model reset, and
 * data() returns one field per role, under the names roleNames() gives.
 */
#include "screens/places/MediaGridModel.h"

void MediaGridModel::setCells(const QList<Cell> &cells)
{
    beginResetModel();
    m_cells = cells;
    endResetModel();
}

int MediaGridModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant MediaGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size())
        return {};
    const Cell &c = m_cells.at(index.row());
    switch (role) {
    case XRole:
        return c.x;
    case YRole:
        return c.y;
    case WidthRole:
        return c.width;
    case HeightRole:
        return c.height;
    case SourceRole:
        return c.source;
    case FullRole:
        return c.full;
    case VideoIdRole:
        return c.videoId;
    default:
        // An unknown role yields an invalid QVariant.
        return {};
    }
}

QHash<int, QByteArray> MediaGridModel::roleNames() const
{
    return {{XRole, "cellX"},       {YRole, "cellY"},   {WidthRole, "cellWidth"}, {HeightRole, "cellHeight"},
            {SourceRole, "source"}, {FullRole, "full"}, {VideoIdRole, "videoId"}};
}
