/*
 * Fills the alertIcons value by name: keys that match a Q_PROPERTY are written as text, others are
 * skipped, and unnamed icons stay null.
 */
#include "screens/home/AlertIcons.h"

#include <QMetaProperty>

AlertIcons AlertIcons::from(const QVariantMap &icons)
{
    AlertIcons chosen;
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        const int index = staticMetaObject.indexOfProperty(it.key().toLatin1().constData());
        if (index >= 0)
            staticMetaObject.property(index).writeOnGadget(&chosen, it.value().toString());
    }
    return chosen;
}
