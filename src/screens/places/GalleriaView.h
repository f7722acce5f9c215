#pragma once

#include "screens/places/MediaGridView.h"
#include "screens/places/PhotoViewer.h"

#include <QPointer>
#include <QSizeF>

// The photo gallery, first view of the Gallery tab: the photos of the item the place details
// stored last, as a grid of square thumbnails; a tap opens one full-size in the photo viewer.
class GalleriaView : public MediaGridView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaGridModel *photo READ photo CONSTANT)
    Q_PROPERTY(bool groupPhotoVisible READ groupPhotoVisible NOTIFY viewerChanged)
    Q_PROPERTY(PhotoViewer *photoView READ photoView NOTIFY viewerChanged)
public:
    explicit GalleriaView(QObject *parent = nullptr);

    MediaGridModel *photo() { return &grid(); }
    bool groupPhotoVisible() const { return m_groupPhotoVisible; }
    PhotoViewer *photoView() const { return m_photoView; }

    // A tap on thumbnail `index`, with its natural size (empty while unknown).
    Q_INVOKABLE void photo_clickHandler(int index, const QSizeF &thumbnail = QSizeF());
    Q_INVOKABLE void imgCloseViewPhoto_clickHandler();

signals:
    void viewerChanged();

protected:
    QList<MediaGridModel::Cell> cells() const override;
    // Swipes move the tab's stack only while the viewer is hidden.
    bool swipesHandled() const override { return !m_groupPhotoVisible; }
    // However the view is left, its viewer closes: a photo left open would keep the tabs' swipes off.
    void viewLeft() override { imgCloseViewPhoto_clickHandler(); }

private:
    bool m_groupPhotoVisible = false;
    QPointer<PhotoViewer> m_photoView;
};
