/*
 * Hands the safety cards to QML, one row per card, with a role for each field and one more that
 * joins the texts for speech. The owner sets the whole list first, which resets the model, and
 * then replaces single rows as their state changes.
 */
#include "screens/safety/SafetyRows.h"

QVariant SafetyRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return r.name;
    case MunicipalityRole:
        return r.municipality;
    case OggiRole:
        return r.oggi;
    case DomaniRole:
        return r.domani;
    case ZonesRole:
        return r.zones;
    case NearestRole:
        return r.nearest;
    case StatusRole:
        return r.status;
    case LevelRole:
        return r.level;
    case BusyRole:
        return r.busy;
    case FailedRole:
        return r.failed;
    case RemovableRole:
        return r.removable;
    case HasNearestRole:
        return r.hasNearest;
    case SpokenRole: {
        QStringList parts;
        // Empty texts are left out so that no bare full stops are read: with only a name "Casa"
        // and "Oggi: allerta arancione" filled, the result is "Casa. Oggi: allerta arancione".
        for (const QString &t : {r.name, r.municipality, r.oggi, r.domani, r.zones, r.nearest, r.status}) {
            if (!t.isEmpty())
                parts.append(t);
        }
        return parts.join(QStringLiteral(". "));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SafetyRows::roleNames() const
{
    return {{NameRole, "name"},           {MunicipalityRole, "municipality"},
            {OggiRole, "oggi"},           {DomaniRole, "domani"},
            {ZonesRole, "zones"},         {NearestRole, "nearest"},
            {StatusRole, "status"},       {LevelRole, "level"},
            {BusyRole, "busy"},           {FailedRole, "failed"},
            {RemovableRole, "removable"}, {HasNearestRole, "hasNearest"},
            {SpokenRole, "spoken"}};
}

void SafetyRows::setRows(const QList<Row> &rows)
{
    // The number of rows may change here, so views are told to start over rather than to refresh
    // rows.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void SafetyRows::setRow(int row, const Row &value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = value;
    // No roles are listed, which tells views that any of them may have changed, the spoken text
    // included.
    emit dataChanged(index(row), index(row));
}
