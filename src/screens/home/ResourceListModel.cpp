/*
 * Serves the resource results to a QML list and colours the selected row. setRecords replaces the
 * content through row changes rather than a reset, and select moves the selection; both update
 * m_selected before they announce it, because views answer dataChanged by reading data again. Row
 * numbers are checked through record, which gives null outside the list.
 */
#include "screens/home/ResourceListModel.h"

#include <algorithm>

const QColor ResourceListModel::NormalBg = QColor(0xFF, 0xFF, 0xFF);
const QColor ResourceListModel::NormalTxt = QColor(0, 0, 0);
const QColor ResourceListModel::HoveredBg = QColor(0xFF, 0x6A, 0x00);
const QColor ResourceListModel::HoveredTxt = QColor(0xFF, 0xFF, 0xFF);

int ResourceListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent has no rows under it.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant ResourceListModel::data(const QModelIndex &index, int role) const
{
    const SearchResultsResources *r = record(index.row());
    if (!r || index.parent().isValid())
        return {};
    const bool selected = index.row() == m_selected;
    switch (role) {
    case TitleRole:
        return r->title;
    case ContentRole:
        return r->content;
    case TipologiaRole:
        return r->tipologia;
    case BgColorRole:
        return selected ? HoveredBg : NormalBg;
    case TxtColorRole:
        return selected ? HoveredTxt : NormalTxt;
    default:
        return {};
    }
}

QHash<int, QByteArray> ResourceListModel::roleNames() const
{
    return {{TitleRole, "title"},
            {ContentRole, "content"},
            {TipologiaRole, "tipologia"},
            {BgColorRole, "bgColor"},
            {TxtColorRole, "txtColor"}};
}

// Rows are changed in place, added or removed at the end, never reset: the list keeps the
// reader where it was.
void ResourceListModel::setRecords(const QList<SearchResultsResources> &records)
{
    // Going from 5 records to 3 removes rows 3 to 4 and rewrites 0 to 2; from 3 to 5 it rewrites 0
    // to 2 and inserts 3 to 4.
    const int before = rowCount();
    const int after = int(records.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_records.resize(after);
        endRemoveRows();
    }
    const int kept = std::min(before, after);
    for (int i = 0; i < kept; ++i)
        m_records[i] = records.at(i);
    // Cleared before dataChanged, or the old selected row would be read again in its highlight
    // colours.
    m_selected = -1;
    if (kept > 0)
        emit dataChanged(index(0), index(kept - 1));
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_records.append(records.mid(before));
        endInsertRows();
    }
    if (before != after)
        emit countChanged();
    emit selectedRowChanged();
}

const SearchResultsResources *ResourceListModel::record(int row) const
{
    return row >= 0 && row < m_records.size() ? &m_records.at(row) : nullptr;
}

void ResourceListModel::select(int row)
{
    // A row outside the list counts as no selection: 7 in a list of 5 becomes -1.
    if (!record(row))
        row = -1;
    if (row == m_selected)
        return;
    const int before = m_selected;
    m_selected = row;
    repaint(before);
    repaint(row);
    emit selectedRowChanged();
}

void ResourceListModel::repaint(int row)
{
    // Lets select pass -1 for either the old or the new row.
    if (!record(row))
        return;
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {BgColorRole, TxtColorRole});
}
