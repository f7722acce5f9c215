#pragma once

#include <QAccessible>
#include <QStringList>

#include <functional>

class QQuickWindow;

// What a screen reader finds in a window: every control it can reach (not hidden), and the
// faults that would leave a person lost: a control without a role or a name, a name or
// description holding markup, a list row told while it is out of sight.
struct AccessibleTree
{
    struct Control
    {
        QAccessible::Role role;
        QString name;
        QString objectName;
    };

    static AccessibleTree of(QQuickWindow *window);

    // The first reachable control whose name is, or with `prefix` begins with, `name`.
    static QAccessibleInterface *find(QQuickWindow *window, const QString &name, bool prefix = false);
    // The interface's press action, as a screen reader sends it; false when it has none.
    static bool press(QAccessibleInterface *control);

    static bool isControl(QAccessible::Role role);
    static bool holdsMarkup(const QString &text);

    QList<Control> controls;
    QStringList faults;
};
