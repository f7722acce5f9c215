/*
 * Offers the municipality maps to QML as a list: setEntries swaps the whole list inside a model
 * reset, and data looks up the key for the requested role at each read.
 */
#include "screens/shared/ComuniModel.h"

void ComuniModel::setEntries(const QVariantList &entries)
{
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int ComuniModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ComuniModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    // An entry that is not a map, or lacks the key, gives an invalid QVariant.
    const QVariantMap entry = m_entries.at(index.row()).toMap();
    switch (role) {
    case Qt::DisplayRole:
    case DescRole:
        return entry.value(QStringLiteral("desc"));
    case IdRole:
        return entry.value(QStringLiteral("id"));
    case CodiceAreaRole:
        return entry.value(QStringLiteral("codiceArea"));
    default:
        return {};
    }
}

QHash<int, QByteArray> ComuniModel::roleNames() const
{
    return {{DescRole, "desc"}, {IdRole, "id"}, {CodiceAreaRole, "codiceArea"}};
}
