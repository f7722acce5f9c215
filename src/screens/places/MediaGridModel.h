#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The thumbnails of the gallery or of the video list, in the order kept: where each sits, its
// size, the picture it loads and what a tap opens.
class MediaGridModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the gallery and the video list")
public:
    struct Cell
    {
        int x = 0;
        int y = 0;
        qreal width = 0;
        qreal height = 0;
        QUrl source; // the thumbnail
        QUrl full;   // the full-size photo, or the video's embed page
        QString videoId;
    };

    enum Role { XRole = Qt::UserRole + 1, YRole, WidthRole, HeightRole, SourceRole, FullRole, VideoIdRole };

    using QAbstractListModel::QAbstractListModel;

    void setCells(const QList<Cell> &cells);
    const QList<Cell> &cells() const { return m_cells; }
    Cell cell(int row) const { return m_cells.value(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Cell> m_cells;
};
