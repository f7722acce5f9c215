/*
 * Fills the gadget by matching table keys to its property names.
 */
#include "screens/home/HomePictures.h"

#include <QMetaProperty>

HomePictures HomePictures::from(const QVariantMap &pictures)
{
    HomePictures chosen;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const int index = staticMetaObject.indexOfProperty(it.key().toLatin1().constData());
        // An unknown key gives -1 and is skipped.
        if (index >= 0)
            staticMetaObject.property(index).writeOnGadget(&chosen, it.value().toString());
    }
    return chosen;
}
