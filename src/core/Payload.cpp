/*
 * Packs text fields into one "%"-separated string and unpacks it; the named builders only fix
 * which fields go in and in what order.
 */
#include "core/Payload.h"

namespace Payload {

QString join(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out.append(f.isNull() ? Missing : QString(f).replace(Separator, EscapedSeparator));
    return out.join(Separator);
}

QStringList split(const QString &payload)
{
    // Splitting comes before unescaping, so a restored "%" is not taken for a separator. A null
    // field comes back as the text "null", not as null.
    QStringList fields = payload.split(Separator);
    for (QString &f : fields)
        f.replace(EscapedSeparator, Separator);
    return fields;
}

QString item(const QString &type, const QString &id, const QString &title)
{
    return join({type, id, title});
}

QString municipality(const QString &id, const QString &name, const QString &areaCode)
{
    return join({QStringLiteral("Comune"), id, name, areaCode});
}

QString resourceInformation(const QString &id, const QString &title, const QString &latitude, const QString &longitude,
                            const QString &type)
{
    return join({id, title, latitude, longitude, type});
}

} // namespace Payload
