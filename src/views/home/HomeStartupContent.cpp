/*
 * Requests the stored municipality's content and, once it arrives, passes the weather link to the
 * view, re-reads the stored choice and calls for push authorisation, in that order.
 */
#include "views/home/HomeStartupContent.h"

#include "core/ContentClient.h"
#include "views/BasicMapHomeView.h"
#include "views/home/HomeRegistration.h"

#include <QJsonObject>

void HomeStartupContent::request(const QString &id, const QString &name)
{
    // A failed request is ignored: no weather link, and push authorisation does not start here.
    requestor = ContentClient::callRestService(app(), id, name, this);
    connect(requestor, &ContentRequest::httpRequestComplete, this, &HomeStartupContent::httpRequestComplete);
}

void HomeStartupContent::httpRequestComplete(const QJsonValue &decoded)
{
    decodedRest = decoded;
    // An answer that is no object, or lacks the field, gives an empty link.
    m_view.setTxtLinkPrevisoniMeteo(decoded.toObject().value(QLatin1String("field_linkprevisionimeteo")).toString());
    m_view.registration().refreshStoredVar();
    m_view.registration().autorizePushNotification();
}
