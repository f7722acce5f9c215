/*
 * Walks a window's accessibility tree depth first to list its controls and faults, to find a
 * control by name and to press it. `of` and `find` share `walk`, so both skip hidden branches and
 * see the same nodes in the same order. `find` returns null when nothing matches and `press`
 * accepts null, so the two can be chained.
 */
#include "AccessibleTree.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

namespace {

// Gives, for example, Button "Entra" (btnEntra). The class name stands in for an empty object
// name, and the brackets stay empty when the interface has no object.
QString describe(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    const QString objectName = object ? object->objectName() : QString();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role())),
             node->text(QAccessible::Name),
             objectName.isEmpty() && object ? QString::fromLatin1(object->metaObject()->className()) : objectName);
}

// Calls `visit` on every interface a screen reader reaches, with its nearest list's rectangle;
// hidden interfaces go to `hidden` and their children are not walked.
void walk(QAccessibleInterface *node, const QRect &listRect,
          const std::function<void(QAccessibleInterface *, const QRect &)> &visit,
          const std::function<void(QAccessibleInterface *)> &hidden = {})
{
    if (!node || !node->isValid())
        return;
    if (node->state().invisible) {
        if (hidden)
            hidden(node);
        return;
    }
    // Visited before childList is worked out, so a list is itself measured against the list around
    // it, and its rows against the list.
    visit(node, listRect);
    const QRect childList = node->role() == QAccessible::List ? node->rect() : listRect;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), childList, visit, hidden);
}

} // namespace

bool AccessibleTree::isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ListItem:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

// Finds tags and character entities: "<b>Vento</b>" and "&amp;" match, while "5 < 6" and "Vento &
// pioggia" do not.
bool AccessibleTree::holdsMarkup(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^>]*>|&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);"));
    return tag.match(text).hasMatch();
}

AccessibleTree AccessibleTree::of(QQuickWindow *window)
{
    AccessibleTree tree;
    walk(
        QAccessible::queryAccessibleInterface(window), QRect(),
        [&tree](QAccessibleInterface *node, const QRect &listRect) {
            const QString name = node->text(QAccessible::Name);
            if (holdsMarkup(name) || holdsMarkup(node->text(QAccessible::Description)))
                tree.faults << QStringLiteral("markup in %1").arg(describe(node));
            if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(',')))
                tree.faults << QStringLiteral("name starting with punctuation: %1").arg(describe(node));
            // A node with neither role nor name passes, as it has nothing to read out.
            if (node->role() == QAccessible::NoRole && !name.isEmpty())
                tree.faults << QStringLiteral("no role: %1").arg(describe(node));
            // The checks above cover every visited node, those below only controls.
            if (!isControl(node->role()))
                return;
            const QObject *object = node->object();
            tree.controls << Control{node->role(), name, object ? object->objectName() : QString()};
            // The control is already listed at this point, so a nameless one counts as a control
            // and as a fault. A name of spaces alone is treated as missing.
            if (name.trimmed().isEmpty())
                tree.faults << QStringLiteral("no name: %1").arg(describe(node));
            // A row partly in view passes. In a list covering y 0 to 99, a row from 90 to 129 is
            // accepted and one starting at 100 is a fault. Rows outside any list have no valid
            // rectangle and are not measured.
            if (node->role() == QAccessible::ListItem && listRect.isValid() && !listRect.intersects(node->rect()))
                tree.faults << QStringLiteral("row out of sight: %1").arg(describe(node));
        },
        [&tree](QAccessibleInterface *node) {
            // A hidden row still in the tree is read out by screen readers that walk the children.
            if (node->role() == QAccessible::ListItem)
                tree.faults << QStringLiteral("hidden row: %1").arg(describe(node));
        });
    return tree;
}

QAccessibleInterface *AccessibleTree::find(QQuickWindow *window, const QString &name, bool prefix)
{
    QAccessibleInterface *found = nullptr;
    walk(QAccessible::queryAccessibleInterface(window), QRect(), [&](QAccessibleInterface *node, const QRect &) {
        const QString text = node->text(QAccessible::Name);
        // The walk cannot stop early, so `!found` keeps the first match in tree order. Plain text
        // bearing the same name is passed over.
        if (!found && isControl(node->role()) && (prefix ? text.startsWith(name) : text == name))
            found = node;
    });
    return found;
}

bool AccessibleTree::press(QAccessibleInterface *control)
{
    QAccessibleActionInterface *actions = control ? control->actionInterface() : nullptr;
    if (!actions) {
        if (control)
            qWarning() << "no actions:" << describe(control);
        return false;
    }
    // Only the first action on offer is sent, press before toggle, so a control with both is not
    // switched twice.
    for (const QString &action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        if (actions->actionNames().contains(action)) {
            actions->doAction(action);
            return true;
        }
    }
    // Tabs and rows have no press action in Qt's tree: a screen reader focuses them and presses
    // Space, as a keyboard user does.
    if (actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()) && control->window()) {
        // Focus has to come first, because the window hands the key to its focused item. True then
        // means that the key was sent, not that the control reacted.
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QTest::keyClick(control->window(), Qt::Key_Space);
        return true;
    }
    qWarning() << "no press action:" << describe(control) << actions->actionNames();
    return false;
}
