#include "screens/home/HomeStartupContent.h"

#include <QJsonObject>

HomeStartupContent::HomeStartupContent(const ContentServer &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
}

void HomeStartupContent::request(const QString &id, const QString &name)
{
    // A failed request is ignored: no weather link, and push authorisation does not start here.
    requestor = ContentClient::callRestService(m_server, id, name, this);
    connect(requestor, &ContentRequest::httpRequestComplete, this, &HomeStartupContent::httpRequestComplete);
}

void HomeStartupContent::httpRequestComplete(const QJsonValue &decoded)
{
    decodedRest = decoded;
    emit weatherLinkRead(decoded.toObject().value(QLatin1String("field_linkprevisionimeteo")).toString());
    emit contentReceived();
}
