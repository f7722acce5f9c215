/*
 * Lays out an item's photos as square grid cells and opens the tapped one in a viewer.
 * m_groupPhotoVisible guards both handlers, so a second tap does not replace an open photo and
 * closing twice has no effect. The store's showPhoto key follows the same flag.
 */
#include "screens/places/GalleriaView.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "domain/MediaGrid.h"

namespace {

const QString ShowPhotoKey = StoreKeys::showPhoto;

} // namespace

GalleriaView::GalleriaView(QObject *parent)
    : MediaGridView(QStringLiteral("GALLERIA"), Screens::name(ScreenId::GalleriaView), QStringLiteral("Nessuna foto"), parent)
{
}

QList<MediaGridModel::Cell> GalleriaView::cells() const
{
    QList<MediaGridModel::Cell> cells;
    for (const MediaGrid::PhotoCell &p : MediaGrid::photos(item(), gridHeight(), app()->settings().contentFolderUrl()))
        cells.append({p.x, p.y, p.size, p.size, QUrl(p.url), QUrl(p.full), QString()});
    return cells;
}

void GalleriaView::photo_clickHandler(int index, const QSizeF &thumbnail)
{
    // Valid indexes run from 0 to rowCount() - 1: with three photos, 3 and -1 are both turned away
    // before a cell is read.
    if (m_groupPhotoVisible || index < 0 || index >= grid().rowCount())
        return;
    delete m_photoView;
    m_photoView = new PhotoViewer(grid().cell(index).full, thumbnail, this);
    m_groupPhotoVisible = true;
    setCurrentState(QStringLiteral("ShowPhoto"));
    emit viewerChanged();
    store().setValue(ShowPhotoKey, true);
}

void GalleriaView::imgCloseViewPhoto_clickHandler()
{
    if (!m_groupPhotoVisible)
        return;
    store().setValue(ShowPhotoKey, false);
    // The state stays "ShowPhoto": only the photo area goes.
    delete m_photoView;
    m_groupPhotoVisible = false;
    emit viewerChanged();
}
