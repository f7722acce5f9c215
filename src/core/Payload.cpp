#include "core/Payload.h"

namespace Payload {

QString join(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out.append(f.isNull() ? Missing : f);
    return out.join(Separator);
}

QStringList split(const QString &payload)
{
    return payload.split(Separator);
}

QString item(const QString &type, const QString &id, const QString &title)
{
    return join({type, id, title});
}

QString municipality(const QString &id, const QString &name, const QString &areaCode)
{
    return join({QStringLiteral("Comune"), id, name, areaCode});
}

QString resourceInformation(const QString &id, const QString &title, const QString &latitude,
                            const QString &longitude, const QString &type)
{
    return join({id, title, latitude, longitude, type});
}

} // namespace Payload
