#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of "Sono al sicuro?": "Qui" first when the position is known, then each place.
class SafetyRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the safety screen")
public:
    struct Row
    {
        QString name;
        QString municipality; // "Comune: …", or why it is not known
        QString oggi;         // "Oggi: allerta arancione"
        QString domani;
        QString zones;
        QString nearest; // "Area di attesa più vicina: …, 350 m"
        QString status;  // searching, failed, or the date of a kept answer
        int level = -1;  // the higher of the two days, for the row's colour
        bool busy = false;
        bool failed = false;
        bool removable = false; // a place of the citizen's, not "Qui"
        bool hasNearest = false;
    };
    enum Role {
        NameRole = Qt::UserRole + 1,
        MunicipalityRole,
        OggiRole,
        DomaniRole,
        ZonesRole,
        NearestRole,
        StatusRole,
        LevelRole,
        BusyRole,
        FailedRole,
        RemovableRole,
        HasNearestRole,
        SpokenRole, // the whole card as one sentence, for screen readers
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Row &at(int row) const { return m_rows.at(row); }
    void setRows(const QList<Row> &rows);
    void setRow(int row, const Row &value);

private:
    QList<Row> m_rows;
};
