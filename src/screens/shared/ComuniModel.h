#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The municipalities to choose from, in the drop-down's order: name, id and area codes.
class ComuniModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the views that list the municipalities")
public:
    enum Role { DescRole = Qt::UserRole + 1, IdRole, CodiceAreaRole };

    using QAbstractListModel::QAbstractListModel;

    // Entries are maps with "desc", "id" and "codiceArea", as the shared store keeps them.
    void setEntries(const QVariantList &entries);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QVariantList m_entries;
};
