#pragma once

#include "screens/shell/Screens.h"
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
    // The container's tabs are the screens the table names as its tabs.
    explicit TabbedContainer(ScreenId container, QObject *parent = nullptr);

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
    // The tabs' pictures from the table, in that folder; announced with picturesChanged.
    void setTabIconFolder(const QString &folder);
    QStringList m_tabIcons;

private:
    ScreenId m_container;
    QStringList m_tabs;
    QList<ViewStack *> m_tabStacks;
    int m_selectedIndex = 0;
};
