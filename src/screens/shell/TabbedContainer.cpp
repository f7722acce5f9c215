#include "screens/shell/TabbedContainer.h"

#include "screens/shell/ViewStack.h"

TabbedContainer::TabbedContainer(const QStringList &tabs, const QStringList &firstViews, QObject *parent)
    : ViewBase(parent)
    , m_tabs(tabs)
{
    for (const QString &view : firstViews)
        m_tabStacks.append(new ViewStack(view, this));
}

void TabbedContainer::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    // The tab that is left drops back to its first view; its view is released on screen.
    for (ViewStack *stack : std::as_const(m_tabStacks))
        stack->popToFirst(Transition::slide(Transition::Left));
    emit selectedIndexChanged();
}
