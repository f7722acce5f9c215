/*
 * Shows the photos of one stored item as a grid and opens a tapped one in a viewer.
 * creationComplete takes the item from the shared store, and buildGrid turns it and the area
 * height into cells. Opening and closing the viewer keep three things in step: the viewer object,
 * the visibility flag and the showPhoto value in the store.
 */
#include "views/GalleriaView.h"

#include "core/Allodra.h"
#include "domain/MediaGrid.h"

namespace {

const QString ShowPhotoKey = QStringLiteral("showPhoto");

} // namespace

GalleriaView::GalleriaView(QObject *parent)
    : ViewBase(parent)
{
    setTitle(QStringLiteral("GALLERIA"));
}

void GalleriaView::initialise()
{
    connect(app(), &Allodra::swiped, this, &GalleriaView::swipeHandler);
}

void GalleriaView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    // The item stored at this moment: a place whose answer has not come yet shows the one before.
    m_item = store().value(QStringLiteral("currentItemDecodedToRest")).toJsonObject();
    // The height may arrive before or after the item; both paths rebuild, so whichever comes
    // second gives the complete grid.
    buildGrid();
    app()->dispatchEvent(QStringLiteral("hideBtnMappa"), QStringLiteral(""));
    app()->dispatchEvent(QStringLiteral("hideBtnRicerca"), QStringLiteral(""));
    store().setValue(QStringLiteral("previusStateInformazioni"), QStringLiteral("GalleriaView"));
}

void GalleriaView::setGridHeight(qreal height)
{
    if (qFuzzyCompare(m_gridHeight, height))
        return;
    m_gridHeight = height;
    emit gridHeightChanged();
    buildGrid();
}

void GalleriaView::buildGrid()
{
    // The layout can set the height before the application object is available.
    if (!app())
        return;
    QList<MediaGridModel::Cell> cells;
    for (const MediaGrid::PhotoCell &p : MediaGrid::photos(m_item, m_gridHeight, app()->settings().contentFolderUrl()))
        cells.append({p.x, p.y, p.size, p.size, QUrl(p.url), QUrl(p.full), QString()});
    m_photo.setCells(cells);
}

void GalleriaView::thumbnail_completeHandler()
{
    if (!m_busyIndicators)
        return;
    m_busyIndicators = false;
    emit busyIndicatorsVisibleChanged();
}

void GalleriaView::photo_clickHandler(int index, const QSizeF &thumbnail)
{
    // One photo at a time: taps are ignored while the viewer is open, as are indexes outside the
    // grid.
    if (m_groupPhotoVisible || index < 0 || index >= m_photo.rowCount())
        return;
    // Frees a viewer that may be left from before; deleting a null pointer is harmless.
    delete m_photoView;
    m_photoView = new PhotoViewer(m_photo.cell(index).full, thumbnail, this);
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
    // The guarded pointer is already null here, so whoever reacts to viewerChanged reads no
    // deleted viewer.
    m_groupPhotoVisible = false;
    emit viewerChanged();
}

void GalleriaView::swipeHandler(int dx, int)
{
    // While a photo is open, swipes must not leave the gallery.
    if (m_groupPhotoVisible || !navigator())
        return;
    if (dx == 1)
        navigator()->popToFirst(Transition::slide(Transition::Right));
    else if (dx == -1)
        navigator()->push(QStringLiteral("Ricerche"), QString(), Transition::slide(Transition::Left));
}
