/*
 * Shows an item's videos as a grid and plays the one tapped. On Android a tap pushes the player
 * screen; elsewhere it switches this view to its viewing state, works out the page's rectangle and
 * announces the embed page, with the busy indicator turning until the page reports back. The close
 * button restores the earlier state and brings the hidden buttons back. Closing, swiping and the
 * close event all drop the page through the same release step.
 */
#include "screens/places/VideoView.h"
#include "core/BusEvents.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "domain/MediaGrid.h"
#include "platform/DeviceInfo.h"

namespace {

const QString ShowVideo = QStringLiteral("ShowVideo");
const QString ViewVideo = QStringLiteral("ViewVideo");

} // namespace

VideoView::VideoView(QObject *parent)
    : MediaGridView(QStringLiteral("VIDEO"), Screens::name(ScreenId::VideoView), QStringLiteral("Nessun video"), parent)
{
}

void VideoView::listen()
{
    app()->bus().addEventListener(BusEvents::closeYouTubePlayer, this, BusEvents::closeYouTubePlayer,
                                  [this](const BusEvent &) { closeYouTubePlayer(); });
}

void VideoView::created()
{
    setCurrentState(ShowVideo);
}

QList<MediaGridModel::Cell> VideoView::cells() const
{
    const Settings &s = app()->settings();
    QList<MediaGridModel::Cell> cells;
    for (const MediaGrid::VideoCell &v : MediaGrid::videos(item(), gridHeight(), s.videoImageHost, s.videoWebHost))
        cells.append({v.x, v.y, v.width, v.height, v.thumbnail, v.embed, v.id});
    return cells;
}

void VideoView::thumbnail_clickHandler(int index)
{
    // A tap during playback is refused: it would save ViewVideo as the state to go back to, and
    // closing could no longer return to the list.
    if (currentState() == ViewVideo || index < 0 || index >= grid().rowCount())
        return;
    setBusy(true);
    m_swipes = false;
    _previewState = currentState();
    const MediaGridModel::Cell tempImg = grid().cell(index);
    if (DeviceProfile::isAndroid(app()->device().facts())) {
        if (navigator())
            navigator()->push(ScreenId::YouTubePlayer, tempImg.videoId, Transition::slide(Transition::Left));
        setBusy(false);
        return;
    }
    app()->dispatchEvent(BusEvents::hideBtnMappa, QStringLiteral(""));
    app()->dispatchEvent(BusEvents::hideBtnRicerca, QStringLiteral(""));
    setCurrentState(ViewVideo);
    // The rectangle and both addresses are set before pageChanged, the one signal their three
    // properties share. The count goes up after the rectangle is made, so the first page sees
    // zero.
    m_pageRect = pageRectangle(m_stageHeight, m_viewSize, m_closeWidth, m_pagesMade == 0);
    ++m_pagesMade;
    m_page = tempImg.full;
    m_watch = MediaGrid::watchUrl(app()->settings().videoWebHost, tempImg.videoId);
    // The busy indicator turns until the page has loaded.
    emit pageChanged();
}

void VideoView::page_loadedHandler()
{
    setBusy(false);
}

QRectF VideoView::pageRectangle(qreal stageHeight, const QSizeF &view, qreal closeWidth, bool firstPage)
{
    // With a stage height of 1000, a view of 400 by 600 and a button width of 40, the first page
    // lies at 10, 370 and measures 353 by 510; later ones are 355 wide.
    const qreal margin = firstPage ? 7 : 5;
    return QRectF(10, stageHeight - view.height() - 30, view.width() - closeWidth - margin, view.height() - 90);
}

void VideoView::setStageHeight(qreal height)
{
    if (qFuzzyCompare(m_stageHeight, height))
        return;
    m_stageHeight = height;
    emit layoutChanged();
}

void VideoView::setViewSize(const QSizeF &size)
{
    if (m_viewSize == size)
        return;
    m_viewSize = size;
    emit layoutChanged();
}

void VideoView::setCloseButtonWidth(qreal width)
{
    if (qFuzzyCompare(m_closeWidth, width))
        return;
    m_closeWidth = width;
    emit layoutChanged();
}

void VideoView::imgCloseViewVideo_clickHandler()
{
    if (currentState() != ViewVideo)
        return;
    setCurrentState(_previewState.isEmpty() ? ShowVideo : _previewState);
    releasePage();
    app()->dispatchEvent(BusEvents::showBtnMappa);
    app()->dispatchEvent(BusEvents::showBtnRicerca);
    m_swipes = true;
}

void VideoView::closeYouTubePlayer()
{
    releasePage();
}

void VideoView::viewHidden()
{
    // This view listens for the same event, so its own page is released by way of the bus.
    app()->dispatchEvent(BusEvents::closeYouTubePlayer);
}

void VideoView::releasePage()
{
    // With no page in play there is nothing to announce, so a second release does no harm. Below,
    // the indicator is stopped too, since a page dropped while loading may not report back.
    if (m_page.isEmpty())
        return;
    m_page.clear();
    m_watch.clear();
    emit pageChanged();
    setBusy(false);
}

void VideoView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
