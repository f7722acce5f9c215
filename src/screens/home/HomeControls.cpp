/*
 * Reaches the flags by name through the gadget's meta-object, so the declared property names are
 * exactly the control names accepted here.
 */
#include "screens/home/HomeControls.h"

#include <QMetaProperty>

bool HomeControls::value(const QString &control) const
{
    const int index = staticMetaObject.indexOfProperty(control.toLatin1().constData());
    return index >= 0 && staticMetaObject.property(index).readOnGadget(this).toBool();
}

void HomeControls::setValue(const QString &control, bool on)
{
    const int index = staticMetaObject.indexOfProperty(control.toLatin1().constData());
    if (index >= 0)
        staticMetaObject.property(index).writeOnGadget(this, on);
}
