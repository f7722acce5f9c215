#pragma once

#include "screens/shell/ViewBase.h"

#include <QList>
#include <QStringList>

class ViewStack;

// A pushed screen holding tab navigators; each tab keeps its own stack, and the view of a tab
// is built anew every time the tab is selected.
class TabbedContainer : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the tabbed screens")
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QStringList tabIcons READ tabIcons NOTIFY picturesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
public:
    TabbedContainer(const QStringList &tabs, const QStringList &firstViews, QObject *parent = nullptr);

    QStringList tabs() const { return m_tabs; }
    // The pictures of the tab buttons, in tab order.
    QStringList tabIcons() const { return m_tabIcons; }
    int selectedIndex() const { return m_selectedIndex; }
    virtual void setSelectedIndex(int index);
    QList<ViewStack *> tabStacks() const { return m_tabStacks; }
    Q_INVOKABLE ViewStack *tabStack(int index) const { return m_tabStacks.value(index); }

signals:
    void selectedIndexChanged();

protected:
    // Only the selected tab's stack is on screen, and none once the container has gone.
    void viewLeft() override { showTabs(false); }
    void viewReturned() override { showTabs(true); }

    QStringList m_tabIcons; // a change is announced with picturesChanged

private:
    void showTabs(bool shown);

    QStringList m_tabs;
    QList<ViewStack *> m_tabStacks;
    int m_selectedIndex = 0;
};
