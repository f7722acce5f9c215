#include "screens/places/MediaGridView.h"

#include "core/Allodra.h"

MediaGridView::MediaGridView(const QString &title, const QString &viewName, QObject *parent)
    : ViewBase(parent)
    , m_viewName(viewName)
{
    setTitle(title);
}

void MediaGridView::initialise()
{
    connect(app(), &Allodra::swiped, this, &MediaGridView::swipeHandler);
}

void MediaGridView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    listen();
    // The item stored at this moment: a place whose answer has not come yet shows the one before.
    m_item = store().value(QStringLiteral("currentItemDecodedToRest")).toJsonObject();
    buildGrid();
    hideTabButtons();
    store().setValue(QStringLiteral("previusStateInformazioni"), m_viewName);
    created();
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
    if (app())
        m_grid.setCells(cells());
}

void MediaGridView::hideTabButtons()
{
    app()->dispatchEvent(QStringLiteral("hideBtnMappa"), QStringLiteral(""));
    app()->dispatchEvent(QStringLiteral("hideBtnRicerca"), QStringLiteral(""));
}

void MediaGridView::thumbnail_completeHandler()
{
    if (!m_busyIndicators)
        return;
    m_busyIndicators = false;
    emit busyIndicatorsVisibleChanged();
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
