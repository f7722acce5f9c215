/*
 * Makes one call to the registration service and turns its outcome into succeeded, or into failed
 * with the texts for a message box. callFor prepares the operation and its arguments; start
 * creates a new SOAP client for them and reports when the reply is finished.
 */
#include "core/DeviceRegistration.h"

#include "core/SoapClient.h"
#include "core/StoredTexts.h"

namespace {

const QString RegisterOperation = QStringLiteral("registerDevice");
const QString UpdateOperation = QStringLiteral("updateRegisterdDevice");

} // namespace

DeviceRegistration::Call DeviceRegistration::callFor(bool update, const QString &token, const QString &municipality,
                                                     const QDateTime &localTime)
{
    // The arguments are positional: token, municipality, time, then an empty text.
    return {update ? UpdateOperation : RegisterOperation,
            {token, municipality, StoredTexts::registrationTimeText(localTime), QString()}};
}

DeviceRegistration::DeviceRegistration(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
}

void DeviceRegistration::start(const QUrl &wsdlUrl, const Call &call)
{
    delete m_client;
    m_call = call;
    m_client = new SoapClient(m_network, this);
    // Set before loadDescription, so that the time-out is in place when the client starts its
    // work.
    m_client->setTimeoutMs(m_timeoutMs);
    m_client->loadDescription(wsdlUrl);
    SoapReply *reply = m_client->call(call.operation, call.arguments);
    const auto done = [this, reply] {
        switch (reply->outcome()) {
        case SoapReply::Result:
            emit succeeded();
            break;
        case SoapReply::ServiceFailed:
            emit failed(boxTitle(), QStringLiteral("Server non disponibile!"), reply->errorString());
            break;
        default:
            // Reached by a SOAP fault and by the remaining outcomes; the box text depends on the
            // operation, while the detail is the service's fault text or the error string.
            emit failed(boxTitle(),
                        m_call.operation == UpdateOperation ? QStringLiteral("Update fallito!")
                                                            : QStringLiteral("Registrazione fallita!"),
                        reply->outcome() == SoapReply::Fault ? reply->faultString() : reply->errorString());
            break;
        }
    };
    // A reply that has already finished won't signal again, so it is handled at once. succeeded or
    // failed can therefore be emitted inside start, and listeners must connect before calling it.
    if (reply->isFinished())
        done();
    else
        connect(reply, &SoapReply::finished, this, done);
}
