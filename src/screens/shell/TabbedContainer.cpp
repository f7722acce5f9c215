/*
 * Builds one ViewStack per tab from the table of screens and keeps labels, pictures and stacks in
 * the same table order, so one index serves all three.
 */
#include "screens/shell/TabbedContainer.h"

#include "screens/shell/ViewStack.h"

TabbedContainer::TabbedContainer(ScreenId container, QObject *parent)
    : ViewBase(parent)
    , m_container(container)
    , m_tabs(Screens::tabLabels(container))
{
    // The stacks are children of the container and are deleted with it.
    for (ScreenId view : Screens::tabsOf(container))
        m_tabStacks.append(new ViewStack(view, this));
}

// The folder is joined as it stands, so it must end with its separator.
void TabbedContainer::setTabIconFolder(const QString &folder)
{
    m_tabIcons.clear();
    for (ScreenId view : Screens::tabsOf(m_container))
        m_tabIcons << folder + QLatin1String(Screens::row(view).tabIcon);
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
