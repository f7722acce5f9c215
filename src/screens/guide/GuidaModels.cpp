/*
 * Serves the guide's headers, entries and legends to the layout as Qt list models. A GuidaList
 * takes its rows once, at construction, and afterwards only the open mark moves: setOpen stores a
 * name, and both OpenRole and openRow are worked out from it. A GuidaLegend has ten rows whose
 * control names come from the row number and the page's suffix, while set fills in their pictures
 * and captions later.
 */
#include "screens/guide/GuidaModels.h"

GuidaList *GuidaList::ofHeaders(QObject *parent)
{
    QList<Guida::Entry> rows;
    // Headers reuse the entry row type, so the fields they lack stay empty. The section state is
    // not carried over: setOpen marks the open row by name instead.
    for (const Guida::Header &h : Guida::headers())
        rows.append(
            {h.name, QString(), QStringLiteral("imgFreccia") + h.name, QString(), QString(), QString(), h.alias, h.pageKind});
    return new GuidaList(rows, parent);
}

GuidaList::GuidaList(const QList<Guida::Entry> &entries, QObject *parent)
    : QAbstractListModel(parent)
    , m_rows(entries)
{
}

int GuidaList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GuidaList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Guida::Entry &e = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return e.name;
    case LevelNameRole:
        return e.levelName;
    case ArrowNameRole:
        return e.arrowName;
    case CaptionRole:
        return e.caption;
    case DetailRole:
        return e.detail;
    case ColourRole:
        return e.colour;
    case OpenRole:
        return !m_open.isEmpty() && e.name == m_open;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuidaList::roleNames() const
{
    return {{NameRole, "name"},       {LevelNameRole, "levelName"}, {ArrowNameRole, "arrowName"},
            {CaptionRole, "caption"}, {DetailRole, "detail"},       {ColourRole, "colour"},
            {OpenRole, "open"}};
}

void GuidaList::setOpen(const QString &name)
{
    if (name == m_open)
        return;
    m_open = name;
    // On an empty list the last row would be -1, which gives no valid index to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {OpenRole});
    emit openRowChanged();
}

int GuidaList::openRow() const
{
    if (m_open.isEmpty())
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).name == m_open)
            return row;
    }
    return -1;
}

GuidaLegend::GuidaLegend(const QString &suffix, QObject *parent)
    : QAbstractListModel(parent)
    , m_suffix(suffix)
    , m_entries(Count)
{
}

int GuidaLegend::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant GuidaLegend::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count)
        return {};
    // Rows count from 0 and controls from 1: row 0 with the suffix Frana gives img1Frana and
    // lbl1Frana.
    const int k = index.row() + 1;
    const LegendEntry &e = m_entries.at(index.row());
    switch (role) {
    case ImageNameRole:
        return QStringLiteral("img%1%2").arg(k).arg(m_suffix);
    case LabelNameRole:
        return QStringLiteral("lbl%1%2").arg(k).arg(m_suffix);
    case PictureRole:
        return e.picture;
    case CaptionRole:
        return e.caption;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuidaLegend::roleNames() const
{
    return {{ImageNameRole, "imageName"}, {LabelNameRole, "labelName"}, {PictureRole, "picture"}, {CaptionRole, "caption"}};
}

void GuidaLegend::set(int k, const LegendEntry &entry)
{
    // k runs from 1 to 10 and maps to rows 0 to 9; any other value is dropped before it can index
    // the list.
    if (k < 1 || k > Count)
        return;
    m_entries[k - 1] = entry;
    emit dataChanged(index(k - 1), index(k - 1));
}
