#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ViewStack;

// The two tabs of the home view's alert panel, today's first. Each tab has its own stack; the
// panels are built from the first opening of the panel on, and the view of a tab that is left
// is built again when the tab comes back.
class AlertTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_MOC_INCLUDE("screens/shell/ViewStack.h")
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QStringList tabNames READ tabNames CONSTANT)
    Q_PROPERTY(QString navigatorName READ navigatorName NOTIFY selectedIndexChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool created READ created NOTIFY createdChanged)
    Q_PROPERTY(QString labelColor READ labelColor NOTIFY labelColorChanged)
public:
    explicit AlertTabs(QObject *parent = nullptr);

    QStringList tabs() const;
    // The objects' names of the tab buttons and of the selected tab's navigator.
    QStringList tabNames() const;
    QString navigatorName() const;
    QList<ViewStack *> tabStacks() const { return m_tabStacks; }
    Q_INVOKABLE ViewStack *tabStack(int index) const { return m_tabStacks.value(index); }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    bool created() const { return m_created; }
    void create();
    // The panel is on screen: only then is the selected tab's stack.
    void setOpen(bool open);
    QString labelColor() const { return m_labelColor; }
    void setLabelColor(const QString &color);
    // A tap anywhere inside the selected tab.
    Q_INVOKABLE void tapInside();

signals:
    void todayTapped();
    void tomorrowTapped();
    void selectedIndexChanged();
    void createdChanged();
    void labelColorChanged();

private:
    void showTabs();

    QList<ViewStack *> m_tabStacks;
    int m_selectedIndex = 0;
    bool m_created = false;
    bool m_open = false;
    QString m_labelColor = QStringLiteral("#FFFFFF");
};
