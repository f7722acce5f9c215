#pragma once

#include "domain/SearchResults.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

// The rows of the resource result list, in the order of the map service's answer, with the
// colours of the selected row.
class ResourceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the resources of the home view")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, ContentRole, TipologiaRole, BgColorRole, TxtColorRole };
    Q_ENUM(Role)

    static const QColor NormalBg;
    static const QColor NormalTxt;
    static const QColor HoveredBg;
    static const QColor HoveredTxt;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new item list: no row is selected.
    void setRecords(const QList<SearchResultsResources> &records);
    void clear() { setRecords({}); }
    const QList<SearchResultsResources> &records() const { return m_records; }
    const SearchResultsResources *record(int row) const;

    // The earlier selected row goes back to the normal colours; -1 selects none.
    void select(int row);
    int selectedRow() const { return m_selected; }

signals:
    void countChanged();
    void selectedRowChanged();

private:
    void repaint(int row);

    QList<SearchResultsResources> m_records;
    int m_selected = -1;
};
