#pragma once

#include "views/MediaGridModel.h"
#include "views/PhotoViewer.h"
#include "views/ViewBase.h"

#include <QJsonObject>
#include <QPointer>
#include <QSizeF>

// The photo gallery, first view of the Gallery tab: the photos of the item the place details
// stored last, as a grid of square thumbnails; a tap opens one full-size in the photo viewer.
class GalleriaView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaGridModel *photo READ photo CONSTANT)
    Q_PROPERTY(qreal gridHeight READ gridHeight WRITE setGridHeight NOTIFY gridHeightChanged)
    Q_PROPERTY(bool busyIndicatorsVisible READ busyIndicatorsVisible NOTIFY busyIndicatorsVisibleChanged)
    Q_PROPERTY(bool groupPhotoVisible READ groupPhotoVisible NOTIFY viewerChanged)
    Q_PROPERTY(PhotoViewer *photoView READ photoView NOTIFY viewerChanged)
    Q_PROPERTY(QString closePicture READ closePicture CONSTANT)
public:
    explicit GalleriaView(QObject *parent = nullptr);

    MediaGridModel *photo() { return &m_photo; }
    qreal gridHeight() const { return m_gridHeight; }
    // The grid follows the height of its area, which the layout knows.
    void setGridHeight(qreal height);
    bool busyIndicatorsVisible() const { return m_busyIndicators; }
    bool groupPhotoVisible() const { return m_groupPhotoVisible; }
    PhotoViewer *photoView() const { return m_photoView; }
    QString closePicture() const { return QStringLiteral("assets/low-res/close.png"); }

    // A tap on thumbnail `index`, with its natural size (empty while unknown).
    Q_INVOKABLE void photo_clickHandler(int index, const QSizeF &thumbnail = QSizeF());
    Q_INVOKABLE void imgCloseViewPhoto_clickHandler();
    // Any thumbnail has loaded: every busy indicator of the grid goes.
    Q_INVOKABLE void thumbnail_completeHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

signals:
    void gridHeightChanged();
    void busyIndicatorsVisibleChanged();
    void viewerChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    void buildGrid();

    MediaGridModel m_photo;
    QJsonObject m_item;
    qreal m_gridHeight = 0;
    bool m_busyIndicators = true;
    bool m_groupPhotoVisible = false;
    QPointer<PhotoViewer> m_photoView;
};
