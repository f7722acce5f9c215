/*
 * Gives a failed request a short code for display, such as "404" when the server answered and
 * "TimeoutError" when httpStatus is 0.
 */
#include "net/RequestError.h"

#include <QMetaEnum>

QString RequestError::codeText() const
{
    if (httpStatus > 0)
        return QString::number(httpStatus);
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
}
