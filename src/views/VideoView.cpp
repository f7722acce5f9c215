/*
 * Shows the stored item's videos as a grid and switches between that list and a playing state. The
 * item is read from the shared store in creationComplete, and the cells are rebuilt from it
 * whenever the grid height changes. A tap turns swipes off, remembers the current state and sets
 * the page; the close button returns to that state, empties the page and turns swipes on again.
 */
#include "views/VideoView.h"

#include "core/Allodra.h"
#include "domain/MediaGrid.h"
#include "platform/UrlOpener.h"

namespace {

const QString ShowVideo = QStringLiteral("ShowVideo");
const QString ViewVideo = QStringLiteral("ViewVideo");

} // namespace

VideoView::VideoView(QObject *parent)
    : ViewBase(parent)
{
    setTitle(QStringLiteral("VIDEO"));
}

void VideoView::initialise()
{
    listenForSwipes(true);
}

void VideoView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    app()->bus().addEventListener(QStringLiteral("closeYouTubePlayer"), this, QStringLiteral("closeYouTubePlayer"),
                                  [this](const BusEvent &) { closeYouTubePlayer(); });
    app()->dispatchEvent(QStringLiteral("hideBtnMappa"), QStringLiteral(""));
    app()->dispatchEvent(QStringLiteral("hideBtnRicerca"), QStringLiteral(""));
    m_item = store().value(QStringLiteral("currentItemDecodedToRest")).toJsonObject();
    // m_item has to be filled first, since the cells are built from it.
    createTumbnail();
    store().setValue(QStringLiteral("previusStateInformazioni"), QStringLiteral("VideoView"));
    setCurrentState(ShowVideo);
}

void VideoView::setGridHeight(qreal height)
{
    // The height starts at 0, so a first height of 400 differs and builds the grid; an equal
    // height costs no rebuild.
    if (qFuzzyCompare(m_gridHeight, height))
        return;
    m_gridHeight = height;
    emit gridHeightChanged();
    createTumbnail();
}

void VideoView::createTumbnail()
{
    // Without the application there are no settings to take the hosts from; creationComplete calls
    // this again.
    if (!app())
        return;
    const Settings &s = app()->settings();
    QList<MediaGridModel::Cell> cells;
    for (const MediaGrid::VideoCell &v : MediaGrid::videos(m_item, m_gridHeight, s.videoImageHost, s.videoWebHost))
        cells.append({v.x, v.y, v.width, v.height, v.thumbnail, v.embed, v.id});
    m_video.setCells(cells);
}

void VideoView::thumbnail_completeHandler()
{
    // The first thumbnail to finish hides the indicators for the whole grid; later ones stop here.
    if (!m_busyIndicators)
        return;
    m_busyIndicators = false;
    emit busyIndicatorsVisibleChanged();
}

void VideoView::thumbnail_clickHandler(int index)
{
    // Refusing a tap during play keeps _previewState from becoming ViewVideo, which would leave
    // the close button no state to return to. With 3 rows, indexes 0 to 2 pass.
    if (currentState() == ViewVideo || index < 0 || index >= m_video.rowCount())
        return;
    m_busy = true;
    emit pageChanged();
    listenForSwipes(false);
    _previewState = currentState();
    const MediaGridModel::Cell tempImg = m_video.cell(index);
    app()->dispatchEvent(QStringLiteral("hideBtnMappa"), QStringLiteral(""));
    app()->dispatchEvent(QStringLiteral("hideBtnRicerca"), QStringLiteral(""));
    setCurrentState(ViewVideo);
    // No web page view in the app yet: the embed page is kept for it, and the watch page opens
    // in the system browser meanwhile.
    m_page = tempImg.full;
    app()->urlOpener().openUrl(MediaGrid::watchUrl(app()->settings().videoWebHost, tempImg.videoId));
    m_busy = false;
    // pageChanged serves both the indicator and pageUrl, so this emission also publishes the page
    // set above.
    emit pageChanged();
}

void VideoView::imgCloseViewVideo_clickHandler()
{
    if (currentState() != ViewVideo)
        return;
    setCurrentState(_previewState.isEmpty() ? ShowVideo : _previewState);
    releasePage();
    app()->dispatchEvent(QStringLiteral("showBtnMappa"));
    app()->dispatchEvent(QStringLiteral("showBtnRicerca"));
    listenForSwipes(true);
}

void VideoView::closeYouTubePlayer()
{
    releasePage();
}

void VideoView::viewHidden()
{
    app()->dispatchEvent(QStringLiteral("closeYouTubePlayer"));
}

void VideoView::swipeHandler(int dx, int)
{
    releasePage();
    if (!navigator())
        return;
    if (dx == 1)
        navigator()->popToFirst(Transition::slide(Transition::Right));
    else if (dx == -1)
        navigator()->push(QStringLiteral("Ricerche"), QString(), Transition::slide(Transition::Left));
}

void VideoView::listenForSwipes(bool listen)
{
    // Dropping the old connection first keeps at most one, so a repeated call with true cannot
    // make one swipe navigate twice.
    disconnect(m_swipes);
    if (listen)
        m_swipes = connect(app(), &Allodra::swiped, this, &VideoView::swipeHandler);
}

void VideoView::releasePage()
{
    if (m_page.isEmpty())
        return;
    m_page.clear();
    emit pageChanged();
}
