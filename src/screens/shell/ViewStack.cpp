#include "screens/shell/ViewStack.h"

ViewStack::ViewStack(const QString &firstView, QObject *parent)
    : QObject(parent)
{
    if (!firstView.isEmpty())
        m_entries.append({firstView, QString()});
}

void ViewStack::push(const QString &view, const QString &payload, const Transition &transition)
{
    const bool replacesTop = m_entries.size() > 1;
    m_entries.append({view, payload});
    emit changed();
    emit pushed(view, payload, transition, replacesTop);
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
    emit poppedTop(currentView(), currentPayload(), Transition::back(), m_entries.size() == 1);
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

void ViewStack::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void ViewStack::setFirstView(const QString &view)
{
    if (!m_entries.isEmpty() || view.isEmpty())
        return;
    m_entries.append({view, QString()});
    emit changed();
}
