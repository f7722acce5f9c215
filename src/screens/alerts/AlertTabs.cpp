/*
 * Holds the selected tab and one view stack per tab, and turns a tap inside the panel into a
 * signal for the selected day. A signal goes out only when a value really changes.
 */
#include "screens/alerts/AlertTabs.h"

#include "screens/shell/ViewStack.h"

AlertTabs::AlertTabs(QObject *parent)
    : QObject(parent)
{
    // Stacks are added in the order of tabsOf(), so a tab's index is also its stack's index.
    for (ScreenId view : Screens::tabsOf(ScreenId::BasicMapHomeView))
        m_tabStacks.append(new ViewStack(view, this));
}

QStringList AlertTabs::tabs() const
{
    return Screens::tabLabels(ScreenId::BasicMapHomeView);
}

QStringList AlertTabs::tabNames() const
{
    return {QStringLiteral("tbOggi"), QStringLiteral("tbDomani")};
}

QString AlertTabs::navigatorName() const
{
    // The numbers run against the tab order: the first tab is viewnavigator2.
    return m_selectedIndex == 0 ? QStringLiteral("viewnavigator2") : QStringLiteral("viewnavigator1");
}

void AlertTabs::tapInside()
{
    if (m_selectedIndex == 0)
        emit todayTapped();
    else
        emit tomorrowTapped();
}

void AlertTabs::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabStacks.size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void AlertTabs::create()
{
    if (m_created)
        return;
    m_created = true;
    emit createdChanged();
}

void AlertTabs::setLabelColor(const QString &color)
{
    if (m_labelColor == color)
        return;
    m_labelColor = color;
    emit labelColorChanged();
}
