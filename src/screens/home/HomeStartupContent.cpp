#include "screens/home/HomeStartupContent.h"

#include "core/ContentClient.h"

#include <QJsonObject>

void HomeStartupContent::request(const QString &id, const QString &name)
{
    // A failed request is ignored: no weather link, and push authorisation does not start here.
    requestor = ContentClient::callRestService(ContentServer::of(app()), id, name, this);
    connect(requestor, &ContentRequest::httpRequestComplete, this, &HomeStartupContent::httpRequestComplete);
}

void HomeStartupContent::httpRequestComplete(const QJsonValue &decoded)
{
    decodedRest = decoded;
    emit weatherLinkRead(decoded.toObject().value(QLatin1String("field_linkprevisionimeteo")).toString());
    emit contentReceived();
}
