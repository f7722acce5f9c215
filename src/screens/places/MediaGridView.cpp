/*
 * Finds the item of the current place, from the store or by a request, and has the derived view
 * turn it into grid cells. creationComplete() sets the order: the view's listeners, the item, then
 * the grid. buildGrid() runs again when an answer arrives or the area's height changes.
 */
#include "screens/places/MediaGridView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "domain/PlaceDetails.h"

MediaGridView::MediaGridView(const QString &title, const QString &viewName, const QString &emptyText, QObject *parent)
    : ViewBase(parent)
    , m_viewName(viewName)
    , m_emptyText(emptyText)
    , m_content(new ContentFetch(this))
{
    setTitle(title);
    connect(m_content, &ContentFetch::popolateInfo, this, &MediaGridView::popolateInfo);
    // emptyNotice() depends on the request's status as well as on the cells, so a status change
    // must wake its binding too.
    connect(m_content, &ContentFetch::statusChanged, this, &MediaGridView::gridChanged);
}

QString MediaGridView::emptyNotice() const
{
    if (m_content->busy() || m_content->failed() || m_grid.rowCount() > 0)
        return QString();
    return m_emptyText;
}

void MediaGridView::initialise()
{
    m_content->setServer(ContentServer::of(*app()), &store());
    connect(app(), &Allodra::swiped, this, &MediaGridView::swipeHandler);
}

void MediaGridView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    listen();
    takeItem();
    buildGrid();
    hideTabButtons();
    store().setValue(StoreKeys::previusStateInformazioni, m_viewName);
    created();
}

void MediaGridView::takeItem()
{
    const QString key = StoreKeys::currentItemDecodedToRest;
    const std::optional<PlaceItem> place = PlaceItem::fromPayload(store().text(StoreKeys::currentItemToInfo));
    if (!place) {
        // With no current place to compare against, the stored item is taken as it is.
        m_item = store().value(key).toJsonObject();
        return;
    }
    // The store may hold another node's item (a place whose answer is late or failed, a guide
    // page, the news): never shown under this place, which is asked for again.
    if (const std::optional<QJsonObject> item = ContentClient::storedItemFor(store(), place->id)) {
        m_item = *item;
        return;
    }
    // Emptied so that the grid built right after shows nothing of an earlier place; popolateInfo()
    // fills it when the answer comes.
    m_item = QJsonObject();
    m_content->callRestService(place->id, place->title);
}

void MediaGridView::popolateInfo(const QJsonValue &decoded)
{
    m_item = decoded.toObject();
    buildGrid();
}

void MediaGridView::setGridHeight(qreal height)
{
    if (qFuzzyCompare(m_gridHeight, height))
        return;
    m_gridHeight = height;
    emit gridHeightChanged();
    buildGrid();
}

void MediaGridView::buildGrid()
{
    // The layout may set the height before the view has its application; creationComplete() builds
    // the grid later anyway.
    if (!app())
        return;
    m_grid.setCells(cells());
    // Failures count per grid, so the count restarts with the new cells.
    m_failedThumbnails = 0;
    emit gridChanged();
}

void MediaGridView::hideTabButtons()
{
    app()->dispatchEvent(BusEvents::hideBtnMappa, QStringLiteral(""));
    app()->dispatchEvent(BusEvents::hideBtnRicerca, QStringLiteral(""));
}

void MediaGridView::thumbnail_completeHandler()
{
    if (!m_busyIndicators)
        return;
    m_busyIndicators = false;
    emit busyIndicatorsVisibleChanged();
}

void MediaGridView::thumbnail_errorHandler()
{
    // With three cells, the third failure stops the indicators; a single success stops them at
    // once.
    if (++m_failedThumbnails >= m_grid.rowCount())
        thumbnail_completeHandler();
}

void MediaGridView::swipeHandler(int dx, int)
{
    if (!swipesHandled())
        return;
    beforeSwipe();
    if (!navigator())
        return;
    if (dx == 1)
        navigator()->popToFirst(Transition::slide(Transition::Right));
    else if (dx == -1)
        navigator()->push(ScreenId::Ricerche, QString(), Transition::slide(Transition::Left));
}
