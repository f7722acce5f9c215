/*
 * Calls the operations of a SOAP service whose description is fetched first. loadDescription moves
 * the client through Loading to Loaded or Failed, and call acts on that state: it sends, queues or
 * finishes the reply with an error. When the description arrives, the queued replies are sent in
 * order. An answer passes through onCallReply, which weighs the HTTP result against what
 * readAnswer finds in the body and finishes the reply.
 */
#include "core/SoapClient.h"

#include "net/Request.h"
#include "tools/XmlNesting.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString networkError(const RequestError &error)
{
    switch (error.kind) {
    case RequestError::Kind::Timeout:
        return QStringLiteral("tempo scaduto");
    case RequestError::Kind::Http:
        return QStringLiteral("HTTP %1").arg(error.httpStatus);
    default:
        return error.text;
    }
}

} // namespace

SoapReply::SoapReply(const QString &operation, const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_operation(operation)
    , m_arguments(arguments)
{
}

void SoapReply::finish(Outcome outcome, const QString &text)
{
    if (m_outcome != Pending)
        return;
    m_outcome = outcome;
    m_text = text;
    emit finished();
}

SoapClient::SoapClient(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
}

void SoapClient::loadDescription(const QUrl &wsdlUrl)
{
    // Calls already waiting stay in the queue and go to the new service once its description is
    // loaded.
    if (m_descriptionRequest)
        m_descriptionRequest->cancel();
    m_wsdlUrl = wsdlUrl;
    m_description = {};
    m_descriptionError.clear();
    if (!wsdlUrl.isValid() || wsdlUrl.isRelative()) {
        // The state and message are set before any reply or signal goes out, so a call made from a
        // slot fails at once with this message instead of joining the queue.
        m_state = Failed;
        m_descriptionError = QStringLiteral("indirizzo della descrizione del servizio non valido");
        failPending(m_descriptionError);
        emit descriptionFailed(m_descriptionError);
        return;
    }
    m_state = Loading;
    RequestOptions options;
    options.timeoutMs = m_timeoutMs;
    Request *request = Request::get(m_network, wsdlUrl, options, this);
    m_descriptionRequest = request;
    connect(request, &Request::finished, this, [this, request] { onDescriptionReply(request); });
}

void SoapClient::onDescriptionReply(Request *request)
{
    m_descriptionRequest = nullptr;
    QString error;
    std::optional<SoapDescription> parsed;
    if (!request->ok())
        error = QStringLiteral("descrizione del servizio non raggiungibile: %1").arg(networkError(request->error()));
    else
        parsed = SoapDescription::parse(request->body(), m_wsdlUrl, &error);
    if (!parsed) {
        m_state = Failed;
        m_descriptionError = error;
        failPending(error);
        emit descriptionFailed(error);
        return;
    }
    m_state = Loaded;
    m_description = *parsed;
    // The queue is emptied before the loop, because send can finish a reply at once and its slot
    // may make a new call. A reply deleted while waiting has become a null pointer and is skipped.
    const QList<QPointer<SoapReply>> waiting = std::exchange(m_waiting, {});
    for (const QPointer<SoapReply> &call : waiting) {
        if (call)
            send(call);
    }
    emit descriptionLoaded();
}

SoapReply *SoapClient::call(const QString &operation, const QStringList &arguments)
{
    // A reply can be finished before this returns, with its signal already gone out: with no
    // description, a failed one, an unknown operation or a wrong argument count. The caller must
    // look at the outcome before waiting for the signal.
    auto *reply = new SoapReply(operation, arguments, this);
    switch (m_state) {
    case Loaded:
        send(reply);
        break;
    case Loading:
        m_waiting.append(reply);
        break;
    case Empty:
        reply->finish(SoapReply::ServiceFailed, QStringLiteral("nessuna descrizione del servizio"));
        break;
    case Failed:
        reply->finish(SoapReply::ServiceFailed, m_descriptionError);
        break;
    }
    return reply;
}

void SoapClient::failPending(const QString &message)
{
    const QList<QPointer<SoapReply>> waiting = std::exchange(m_waiting, {});
    for (const QPointer<SoapReply> &call : waiting) {
        if (call)
            call->finish(SoapReply::ServiceFailed, message);
    }
}

void SoapClient::send(SoapReply *call)
{
    const SoapOperation *operation = m_description.operation(call->operation());
    if (!operation) {
        call->finish(SoapReply::ServiceFailed, QStringLiteral("il servizio non ha l'operazione %1").arg(call->operation()));
        return;
    }
    // Values are matched to parameters by position, so a wrong count would put them under wrong
    // names or leave some out.
    if (call->arguments().size() != operation->parameters.size()) {
        call->finish(SoapReply::CallFailed, QStringLiteral("l'operazione %1 vuole %2 argomenti, non %3")
                                                .arg(operation->name)
                                                .arg(operation->parameters.size())
                                                .arg(call->arguments().size()));
        return;
    }
    RequestOptions options;
    options.timeoutMs = m_timeoutMs;
    options.contentType = QByteArrayLiteral("text/xml; charset=utf-8");
    // SOAP 1.1 wants the action in quotes; an empty action goes out as two quotes.
    options.headers = {{QByteArrayLiteral("SOAPAction"), '"' + operation->soapAction.toUtf8() + '"'}};
    Request *request =
        Request::post(m_network, m_description.address, envelope(m_description, *operation, call->arguments()), options, call);
    connect(request, &Request::finished, this, [this, request, call] { onCallReply(request, call); });
}

void SoapClient::onCallReply(Request *request, SoapReply *call)
{
    const QByteArray body = request->body();
    const bool transportFailed = !request->ok();
    // A fault usually comes with HTTP 500: read the body before giving up on the status.
    if (!body.isEmpty()) {
        const SoapAnswer answer = readAnswer(body);
        // A fault counts whatever the status, a result only when the transport succeeded. HTTP 500
        // with a Fault gives the fault's text; HTTP 502 with an HTML page gives "HTTP 502"; the
        // same page with status 200 gives readAnswer's message.
        if (answer.outcome == SoapReply::Fault || (answer.outcome == SoapReply::Result && !transportFailed)) {
            call->finish(answer.outcome, answer.text);
            return;
        }
        if (!transportFailed) {
            call->finish(SoapReply::CallFailed, answer.text);
            return;
        }
    }
    call->finish(SoapReply::CallFailed, transportFailed ? networkError(request->error()) : QStringLiteral("risposta vuota"));
}

SoapAnswer SoapClient::readAnswer(const QByteArray &body)
{
    // One token at a time, never a recursive read: a hostile answer may nest without end.
    QXmlStreamReader xml(body);
    // Envelope is at depth 1, Body at 2, its first element at 3 and that element's children at 4.
    // For a result r holding x = 5 and y = 6, r sets the outcome, x sets textDepth to 4 and the
    // text becomes "5"; closing x sets haveText, so y is passed over. In a fault the faultcode is
    // passed over and the faultstring taken.
    int depth = 0;
    int bodyDepth = -1; // the Body's depth while inside it
    bool inFault = false;
    bool firstEntry = false; // only the Body's first element says what the answer is
    int textDepth = 0;       // the depth of the element whose text is gathered, 0 when none
    bool haveText = false;
    SoapAnswer answer;
    QString text;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > XmlNesting::MaxDepth)
                return {SoapReply::CallFailed,
                        QStringLiteral("risposta SOAP annidata oltre %1 livelli").arg(XmlNesting::MaxDepth)};
            const bool inEnvelopeNs = xml.namespaceUri() == EnvelopeNs;
            if (depth == 1) {
                if (!inEnvelopeNs || xml.name() != QLatin1String("Envelope"))
                    return {SoapReply::CallFailed, QStringLiteral("la risposta non è una busta SOAP")};
            } else if (depth == 2 && bodyDepth <= 0 && inEnvelopeNs && xml.name() == QLatin1String("Body")) {
                bodyDepth = depth;
            } else if (bodyDepth > 0 && depth == bodyDepth + 1 && answer.outcome == SoapReply::CallFailed) {
                // CallFailed still standing here means that no entry was seen yet, so later
                // elements of the Body change nothing.
                inFault = inEnvelopeNs && xml.name() == QLatin1String("Fault");
                answer.outcome = inFault ? SoapReply::Fault : SoapReply::Result;
                firstEntry = true;
            } else if (firstEntry && depth == bodyDepth + 2 && !haveText
                       && (!inFault || xml.name() == QLatin1String("faultstring"))) {
                textDepth = depth;
            }
        } else if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference) {
            if (textDepth > 0)
                text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            // The depth still counts the element being closed, so these tests come before it is
            // lowered.
            if (depth == textDepth) {
                textDepth = 0;
                haveText = true;
            }
            if (depth == bodyDepth + 1)
                firstEntry = false;
            if (depth == bodyDepth)
                bodyDepth = 0;
            --depth;
        }
    }
    // A document that breaks off after its result counts as failed too, and the text gathered so
    // far is dropped.
    if (xml.hasError())
        return {SoapReply::CallFailed, QStringLiteral("risposta non XML: %1").arg(xml.errorString())};
    answer.text = text;
    if (answer.outcome == SoapReply::Fault && answer.text.isEmpty())
        answer.text = QStringLiteral("errore del servizio");
    else if (answer.outcome == SoapReply::CallFailed)
        answer.text = QStringLiteral("risposta SOAP senza corpo");
    return answer;
}

QByteArray SoapClient::envelope(const SoapDescription &description, const SoapOperation &operation, const QStringList &arguments)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    // Declared before the root exists, so that it lands on Envelope with the prefix soap instead
    // of a generated one.
    xml.writeNamespace(EnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(EnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(EnvelopeNs, QStringLiteral("Body"));
    // Body's start tag is still open, so the default namespace goes onto it, and the operation and
    // its parameters need no prefix.
    xml.writeDefaultNamespace(description.bodyNamespace);
    xml.writeStartElement(description.bodyNamespace, operation.bodyElement);
    for (qsizetype i = 0; i < operation.parameters.size(); ++i)
        xml.writeTextElement(description.bodyNamespace, operation.parameters[i], arguments.value(i));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
