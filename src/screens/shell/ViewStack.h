#pragma once

#include "screens/shell/Screens.h"
#include "screens/shell/Transition.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A stack of screens and payloads; the layout mirrors it on screen, loading each screen's QML
// named by the table of screens. Only the top view
// and the first one are alive: a covered view above the first is released and built again
// when it comes back.
class ViewStack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(QString currentView READ currentView NOTIFY changed)
    Q_PROPERTY(QString currentPayload READ currentPayload NOTIFY changed)
    Q_PROPERTY(QUrl currentUrl READ currentUrl NOTIFY changed)
    Q_PROPERTY(QString firstView READ firstView NOTIFY changed)
    // Set once, by the layout that builds a stack with no first view yet.
    Q_PROPERTY(ScreenIds::Id firstScreen READ firstScreen WRITE setFirstScreen NOTIFY changed)
    Q_PROPERTY(bool actionBarVisible READ actionBarVisible WRITE setActionBarVisible NOTIFY actionBarVisibleChanged)
    // The bar of tabs of a tab's stack; a view that fills the screen hides it.
    Q_PROPERTY(bool tabBarVisible READ tabBarVisible WRITE setTabBarVisible NOTIFY tabBarVisibleChanged)
public:
    struct Entry
    {
        ScreenId view;
        QString payload;
        bool operator==(const Entry &) const = default;
    };

    explicit ViewStack(QObject *parent = nullptr);
    explicit ViewStack(ScreenId firstView, QObject *parent = nullptr);

    QString firstView() const { return m_entries.isEmpty() ? QString() : Screens::name(m_entries.constFirst().view); }
    ScreenId firstScreen() const { return m_entries.isEmpty() ? ScreenId::None : m_entries.constFirst().view; }
    void setFirstScreen(ScreenId view);

    int depth() const { return int(m_entries.size()); }
    QString currentView() const { return m_entries.isEmpty() ? QString() : Screens::name(currentScreen()); }
    ScreenId currentScreen() const { return m_entries.isEmpty() ? ScreenId::None : m_entries.constLast().view; }
    QUrl currentUrl() const { return m_entries.isEmpty() ? QUrl() : Screens::qmlUrl(currentScreen()); }
    QString currentPayload() const { return m_entries.isEmpty() ? QString() : m_entries.constLast().payload; }
    const QList<Entry> &entries() const { return m_entries; }

    void push(ScreenId view, const QString &payload, const Transition &transition);
    Q_INVOKABLE void popToFirst(const Transition &transition);
    // The platform's own back: pops the top view; false when only the first is left.
    Q_INVOKABLE bool popTop();

    bool actionBarVisible() const { return m_actionBarVisible; }
    void setActionBarVisible(bool visible);
    bool tabBarVisible() const { return m_tabBarVisible; }
    void setTabBarVisible(bool visible);

signals:
    void changed();
    // For the layout: which view to show now (by name and by its QML) and how it arrives.
    void pushed(const QString &view, const QString &payload, const Transition &transition, bool replacesTop, const QUrl &url);
    void poppedToFirst(const Transition &transition);
    // Back one view: the first view is uncovered (toFirst), or the view below is built again.
    void poppedTop(const QString &view, const QString &payload, const Transition &transition, bool toFirst, const QUrl &url);
    void actionBarVisibleChanged();
    void tabBarVisibleChanged();

private:
    QList<Entry> m_entries;
    bool m_actionBarVisible = true;
    bool m_tabBarVisible = true;
};
