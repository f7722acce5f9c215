/*
 * Changes the list of entries and tells the layout what to show. A push or pop emits changed
 * first, so listeners see the new stack before the signal that carries the transition. The first
 * entry is never popped.
 */
#include "screens/shell/ViewStack.h"

ViewStack::ViewStack(QObject *parent)
    : QObject(parent)
{
}

ViewStack::ViewStack(ScreenId firstView, QObject *parent)
    : QObject(parent)
{
    m_entries.append({firstView, QString()});
}

void ViewStack::push(ScreenId view, const QString &payload, const Transition &transition)
{
    // Counted before the append: from one entry the first view stays below (false), from two the
    // covered top is replaced (true).
    const bool replacesTop = m_entries.size() > 1;
    m_entries.append({view, payload});
    emit changed();
    emit pushed(Screens::name(view), payload, transition, replacesTop, Screens::qmlUrl(view));
}

void ViewStack::popToFirst(const Transition &transition)
{
    if (m_entries.size() <= 1)
        return;
    m_entries.resize(1);
    emit changed();
    emit poppedToFirst(transition);
}

bool ViewStack::popTop()
{
    if (m_entries.size() <= 1)
        return false;
    m_entries.removeLast();
    emit changed();
    // The current accessors now read the entry that removeLast uncovered. Coming from depth 2 the
    // size is 1, so toFirst is true.
    emit poppedTop(currentView(), currentPayload(), Transition::back(), m_entries.size() == 1, currentUrl());
    return true;
}

void ViewStack::setActionBarVisible(bool visible)
{
    if (m_actionBarVisible == visible)
        return;
    m_actionBarVisible = visible;
    emit actionBarVisibleChanged();
}

void ViewStack::setTabBarVisible(bool visible)
{
    if (m_tabBarVisible == visible)
        return;
    m_tabBarVisible = visible;
    emit tabBarVisibleChanged();
}

void ViewStack::setFirstScreen(ScreenId view)
{
    if (!m_entries.isEmpty() || view == ScreenId::None)
        return;
    m_entries.append({view, QString()});
    emit changed();
}
