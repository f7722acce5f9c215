/*
 * Parses the configuration from the source tree on the first call and returns that same object
 * afterwards; an unreadable file gives a default one.
 */
#include "Shipped.h"

#include <QFile>

const LayerConfiguration &shippedConfiguration()
{
    static const LayerConfiguration c = [] {
        QFile f(QStringLiteral(ALLODRA_SOURCE_DIR "/assets/ConfigSearchResource.xml"));
        LayerConfiguration read;
        QString error;
        if (f.open(QIODevice::ReadOnly))
            LayerConfiguration::parse(f.readAll(), &read, &error);
        return read;
    }();
    return c;
}
