#pragma once

#include "screens/guide/GuidaTables.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The guide's section headers or the entries of one section, for the layout.
class GuidaList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the guide")
    // Headers: the row of the open one, or -1.
    Q_PROPERTY(int openRow READ openRow NOTIFY openRowChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, LevelNameRole, ArrowNameRole, CaptionRole, DetailRole, ColourRole, OpenRole };

    static GuidaList *ofHeaders(QObject *parent);
    GuidaList(const QList<Guida::Entry> &entries, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Headers: the one of this name shows open, every other closed.
    void setOpen(const QString &name);
    int openRow() const;

signals:
    void openRowChanged();

private:
    QList<Guida::Entry> m_rows;
    QString m_open;
};

// One entry of a zone page's legend.
struct LegendEntry
{
    QString picture;
    QString caption;
};

// The ten legend entries of a zone page, named img1Frana/lbl1Frana ... by the page's suffix.
class GuidaLegend : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the guide")
public:
    static constexpr int Count = 10;
    enum Role { ImageNameRole = Qt::UserRole + 1, LabelNameRole, PictureRole, CaptionRole };

    GuidaLegend(const QString &suffix, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const LegendEntry &at(int k) const { return m_entries.at(k - 1); }
    void set(int k, const LegendEntry &entry);

private:
    QString m_suffix;
    QList<LegendEntry> m_entries;
};
