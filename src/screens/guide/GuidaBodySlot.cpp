#include "screens/guide/GuidaBodySlot.h"

GuidaBodySlot::GuidaBodySlot(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void GuidaBodySlot::setAfter(QQuickItem *after)
{
    if (after == m_after)
        return;
    m_after = after;
    // A positioner lays its children out in their stacking order.
    if (after && after->parentItem() == parentItem())
        stackAfter(after);
    emit afterChanged();
}
