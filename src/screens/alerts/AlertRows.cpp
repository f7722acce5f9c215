/*
 * Serves a fixed table of seven rows to QML. The rows exist from construction on, with empty texts
 * and the colour black, so the model never inserts or removes any. fill() overwrites them and
 * announces the change, and data() hands them out by role, under the names roleNames() gives the
 * delegates.
 */
#include "screens/alerts/AlertRows.h"

const QStringList AlertRows::Campi = {QStringLiteral("PrimoCampo"),  QStringLiteral("SecondoCampo"), QStringLiteral("TerzoCampo"),
                                      QStringLiteral("QuartoCampo"), QStringLiteral("QuintoCampo"),  QStringLiteral("SestoCampo"),
                                      QStringLiteral("SettimoCampo")};

AlertRows::AlertRows(QObject *parent)
    : QAbstractListModel(parent)
    , m_rows(Count)
{
}

int AlertRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant AlertRows::data(const QModelIndex &index, int role) const
{
    // Past this check the row is within 0 to 6, a valid position in both m_rows and Campi.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AlertRow &row = m_rows.at(index.row());
    switch (role) {
    case CampoRole:
        return Campi.at(index.row());
    case LblAllertaRole:
        return row.lblAllerta;
    case LblLivelloAllertaRole:
        return row.lblLivelloAllerta;
    case SolidColorRole:
        return row.solidColor;
    case SpokenNameRole:
        return row.spokenName;
    default:
        return {};
    }
}

QHash<int, QByteArray> AlertRows::roleNames() const
{
    return {{CampoRole, "campo"},
            {LblAllertaRole, "lblAllerta"},
            {LblLivelloAllertaRole, "lblLivelloAllerta"},
            {SolidColorRole, "solidColor"},
            {SpokenNameRole, "spokenName"}};
}

void AlertRows::fill(const QList<AlertRow> &rows)
{
    const qsizetype n = std::min<qsizetype>(rows.size(), Count);
    for (qsizetype i = 0; i < n; ++i)
        m_rows[i] = rows.at(i);
    // Three rows given announce rows 0 to 2; an empty list has no last row to name, so nothing is
    // emitted.
    if (n > 0)
        emit dataChanged(index(0), index(int(n) - 1));
}
