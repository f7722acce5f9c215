/*
 * Raises an accessibility alert for a box, unless it is null or accessibility is inactive.
 */
#include "screens/shell/ScreenReader.h"

#include <QAccessible>
#include <QQuickItem>

void ScreenReader::alert(QQuickItem *box)
{
    if (!box || !QAccessible::isActive())
        return;
    QAccessibleEvent event(box, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
