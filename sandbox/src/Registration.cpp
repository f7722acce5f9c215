/*
 * Plays a SOAP registration service and remembers what it was asked. A POST runs through
 * readCall(), which pulls the operation and its parameters out of the envelope, and then through
 * the checks in call(); whatever the outcome, the call is added to m_journal and announced with
 * called(). municipalityOf() reads that journal backwards, so the journal is also the store of
 * registrations, and clearing it forgets them. A GET gets a WSDL built from the same operation and
 * parameter lists that call() checks against, which keeps the two in step.
 */
#include "Registration.h"

#include "HttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// These spellings go over the wire: they are matched against the request and the SOAPAction and
// written into the WSDL, so changing one changes the service's interface.
const QStringList Operations{QStringLiteral("registerDevice"), QStringLiteral("updateRegisterdDevice")};

// What readCall() found. The operation and values may be partly filled even when error is set, and
// call() journals them all the same.
struct Incoming
{
    QString operation;
    QHash<QString, QString> values;
    QString error;
};

// Finds elements by their depth: the envelope is 1, Body 2, the operation 3 and its parameters 4.
// Names are compared without their prefix, so the client may choose its own.
Incoming readCall(const QByteArray &body)
{
    Incoming in;
    QXmlStreamReader xml(body);
    int depth = 0, bodyDepth = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            ++depth;
            // Until Body is seen bodyDepth stays -1, so the children of a Header before it are not
            // taken for an operation.
            if (depth == 2 && xml.namespaceUri() == EnvelopeNs && xml.name() == QLatin1String("Body")) {
                bodyDepth = depth;
            } else if (bodyDepth > 0 && depth == bodyDepth + 1) {
                in.operation = xml.name().toString();
            } else if (bodyDepth > 0 && depth == bodyDepth + 2) {
                const QString name = xml.name().toString();
                // A parameter given twice keeps its last value.
                in.values.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                // readElementText() has consumed the end tag as well, so the EndElement branch
                // will not see it and the depth is lowered here. Without this the next parameter
                // would count as depth 5 and be missed.
                --depth;
            }
        } else if (xml.tokenType() == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A parse error also ends the loop above, and it is reported first, since a broken document
    // may simply have stopped before its Body. An empty Body is no error here; call() then rejects
    // the empty operation name.
    if (xml.hasError())
        in.error = QStringLiteral("Request is not well-formed XML: %1").arg(xml.errorString());
    else if (bodyDepth < 0)
        in.error = QStringLiteral("Request is not a SOAP 1.1 envelope");
    return in;
}

// Wraps what the callback writes in a SOAP envelope. The callback runs with Body open and should
// close the elements it opens.
QByteArray envelope(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    // Declared before the start tag so that it lands on Envelope; the soap prefix is also spelled
    // out in soapFault().
    xml.writeNamespace(EnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(EnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(EnvelopeNs, QStringLiteral("Body"));
    body(xml);
    // Also closes Body and Envelope.
    xml.writeEndDocument();
    return out;
}

// Builds a SOAP 1.1 fault, sent with HTTP status 500 as its HTTP binding requires. The code is
// "Client" when the request is at fault and "Server" for a fault set through setFault().
HttpResponse soapFault(const QString &code, const QString &text)
{
    HttpResponse r = HttpResponse::xml(envelope([&](QXmlStreamWriter &xml) {
                                           xml.writeStartElement(EnvelopeNs, QStringLiteral("Fault"));
                                           // The value is a qualified name in plain text, which
                                           // the writer does not check, so its prefix must be the
                                           // one declared in envelope().
                                           xml.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("soap:") + code);
                                           xml.writeTextElement(QStringLiteral("faultstring"), text);
                                           xml.writeEndElement();
                                       }),
                                       500);
    return r;
}

} // namespace

Registration::Registration(HttpServer &server)
    : QObject(&server)
    , m_server(server)
{
    server.route(QString::fromLatin1(Path), [this](const HttpRequest &r) { return answer(r); }, {"GET", "POST"});
    server.route(QStringLiteral("/__sandbox/registration"), [this](const HttpRequest &r) { return control(r); }, {"GET", "POST"});
}

Registration *Registration::of(HttpServer &server)
{
    return server.findChild<Registration *>(QString(), Qt::FindDirectChildrenOnly);
}

QStringList Registration::parameterNames()
{
    // The order matters: call() stores the arguments in it, municipalityOf() reads the token at 0
    // and the municipality at 1, and the WSDL lists the parameters in it.
    return {QStringLiteral("token"), QStringLiteral("comune"), QStringLiteral("dataRegistrazione"), QStringLiteral("note")};
}

QString Registration::municipalityOf(const QString &token) const
{
    // Newest first, passing over faulted calls. If a token registers A and a later update to B
    // gets a fault, the answer stays A; once an update to B succeeds, it is B.
    for (auto it = m_journal.crbegin(); it != m_journal.crend(); ++it) {
        if (!it->fault && it->arguments.value(0) == token)
            return it->arguments.value(1);
    }
    return QString();
}

// Keeps one text per operation, a new one replacing the old. A name outside Operations is stored
// but has no effect, because call() rejects that operation earlier.
void Registration::setFault(const QString &operation, const QString &faultString)
{
    if (faultString.isEmpty())
        m_faults.remove(operation);
    else
        m_faults.insert(operation, faultString);
}

HttpResponse Registration::answer(const HttpRequest &request)
{
    // The query is not looked at: a GET that arrives here gets the WSDL with or without it.
    if (request.method == "GET")
        return HttpResponse::xml(wsdl());
    if (request.method == "POST")
        return call(request);
    return HttpResponse{405, "text/plain", "GET or POST"};
}

// Checks the request step by step and answers the first failure with a fault. A fault set by
// setFault() comes last, so a request that is wrong in itself still gets its "Client" fault.
HttpResponse Registration::call(const HttpRequest &request)
{
    const Incoming in = readCall(request.body);
    // Starts as a fault, so that each early return below is journalled as one; only the success
    // path changes it.
    Entry entry{in.operation, {}, QDateTime::currentDateTimeUtc(), true};
    // A missing parameter is stored as an empty string, which keeps the four positions fixed.
    for (const QString &name : parameterNames())
        entry.arguments.append(in.values.value(name));
    // Every return goes through here. The entry is captured by reference, so the change of fault
    // further down is seen, and it is in the journal before the signal goes out.
    const auto journalled = [&](HttpResponse response) {
        m_journal.append(entry);
        emit called(entry);
        return response;
    };
    if (!in.error.isEmpty())
        return journalled(soapFault(QStringLiteral("Client"), in.error));
    if (!Operations.contains(in.operation))
        return journalled(soapFault(QStringLiteral("Client"), QStringLiteral("Unknown operation '%1'").arg(in.operation)));
    const QByteArray action = request.headers.value("soapaction");
    // Compared exactly, double quotes included: the namespace, a slash and the operation name. An
    // action for the other operation fails here.
    if (action != '"' + QByteArray(Namespace) + '/' + in.operation.toUtf8() + '"')
        return journalled(soapFault(QStringLiteral("Client"), QStringLiteral("SOAPAction does not match the operation")));
    for (const QString &name : parameterNames()) {
        // Tests for presence, not content: an empty element passes, an absent one does not.
        if (!in.values.contains(name))
            return journalled(soapFault(QStringLiteral("Client"), QStringLiteral("Missing parameter '%1'").arg(name)));
    }
    if (m_faults.contains(in.operation))
        return journalled(soapFault(QStringLiteral("Server"), m_faults.value(in.operation)));
    entry.fault = false;
    return journalled(HttpResponse::xml(envelope([&](QXmlStreamWriter &xml) {
        // As the default namespace it lets the response and its result element go without a
        // prefix; both names must agree with those in wsdl().
        xml.writeDefaultNamespace(QString::fromLatin1(Namespace));
        xml.writeStartElement(QString::fromLatin1(Namespace), in.operation + QStringLiteral("Response"));
        xml.writeTextElement(QString::fromLatin1(Namespace), in.operation + QStringLiteral("Result"), QStringLiteral("ok"));
        xml.writeEndElement();
    })));
}

// GET lists the journal; POST {"operation": NAME, "faultstring": TEXT} sets a fault (an empty
// text clears it); POST {"clear": true} empties the journal and the faults.
HttpResponse Registration::control(const HttpRequest &request)
{
    if (request.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        // Clearing wins over any operation in the same body. Without it, a missing faultstring
        // reads as empty and so removes that operation's fault.
        if (o.value(QLatin1String("clear")).toBool()) {
            m_journal.clear();
            m_faults.clear();
        } else {
            setFault(o.value(QLatin1String("operation")).toString(), o.value(QLatin1String("faultstring")).toString());
        }
        return HttpResponse::json("{\"ok\":true}");
    }
    QJsonArray list;
    // Oldest call first, faulted ones included.
    for (const Entry &e : std::as_const(m_journal)) {
        list.append(QJsonObject{{QStringLiteral("operation"), e.operation},
                                {QStringLiteral("arguments"), QJsonArray::fromStringList(e.arguments)},
                                {QStringLiteral("time"), e.time.toString(Qt::ISODateWithMs)},
                                {QStringLiteral("fault"), e.fault}});
    }
    return HttpResponse::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Writes the description afresh for each request. Its parts refer to each other by name: the
// service's port to the binding, the binding to the port type, that to the messages, and those to
// the schema elements, so a name must be changed in all places at once.
QByteArray Registration::wsdl() const
{
    const QString tns = QString::fromLatin1(Namespace);
    const QString wsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
    const QString soapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
    const QString xsNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // The four declarations land on the definitions element. Attribute values below such as
    // "tns:..." and "s:string" are plain text to the writer, so these prefixes must stay as they
    // are. Here soap means the WSDL binding namespace, not the envelope's.
    xml.writeNamespace(wsdlNs, QStringLiteral("wsdl"));
    xml.writeNamespace(soapNs, QStringLiteral("soap"));
    xml.writeNamespace(xsNs, QStringLiteral("s"));
    xml.writeNamespace(tns, QStringLiteral("tns"));
    xml.writeStartElement(wsdlNs, QStringLiteral("definitions"));
    xml.writeAttribute(QStringLiteral("targetNamespace"), tns);

    xml.writeStartElement(wsdlNs, QStringLiteral("types"));
    xml.writeStartElement(xsNs, QStringLiteral("schema"));
    // Qualified means that the child elements belong to the target namespace too, which is how
    // call() writes its result element.
    xml.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
    xml.writeAttribute(QStringLiteral("targetNamespace"), tns);
    for (const QString &op : Operations) {
        xml.writeStartElement(xsNs, QStringLiteral("element"));
        xml.writeAttribute(QStringLiteral("name"), op);
        xml.writeStartElement(xsNs, QStringLiteral("complexType"));
        xml.writeStartElement(xsNs, QStringLiteral("sequence"));
        for (const QString &p : parameterNames()) {
            // Attributes written after an empty element still belong to it until the next element
            // starts.
            xml.writeEmptyElement(xsNs, QStringLiteral("element"));
            xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("name"), p);
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("s:string"));
        }
        // Closes the sequence, the complex type and the element, in that order.
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(xsNs, QStringLiteral("element"));
        xml.writeAttribute(QStringLiteral("name"), op + QStringLiteral("Response"));
        xml.writeStartElement(xsNs, QStringLiteral("complexType"));
        xml.writeStartElement(xsNs, QStringLiteral("sequence"));
        xml.writeEmptyElement(xsNs, QStringLiteral("element"));
        xml.writeAttribute(QStringLiteral("name"), op + QStringLiteral("Result"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("s:string"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();

    for (const QString &op : Operations) {
        for (const QString &suffix : {QStringLiteral("SoapIn"), QStringLiteral("SoapOut")}) {
            xml.writeStartElement(wsdlNs, QStringLiteral("message"));
            xml.writeAttribute(QStringLiteral("name"), op + suffix);
            xml.writeEmptyElement(wsdlNs, QStringLiteral("part"));
            xml.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
            // registerDeviceSoapIn points to tns:registerDevice, and registerDeviceSoapOut to
            // tns:registerDeviceResponse.
            xml.writeAttribute(QStringLiteral("element"),
                               QStringLiteral("tns:") + op
                                   + (suffix == QLatin1String("SoapOut") ? QStringLiteral("Response") : QString()));
            xml.writeEndElement();
        }
    }

    xml.writeStartElement(wsdlNs, QStringLiteral("portType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("WebServiceAllodraSoap"));
    for (const QString &op : Operations) {
        xml.writeStartElement(wsdlNs, QStringLiteral("operation"));
        xml.writeAttribute(QStringLiteral("name"), op);
        xml.writeEmptyElement(wsdlNs, QStringLiteral("input"));
        xml.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op + QStringLiteral("SoapIn"));
        xml.writeEmptyElement(wsdlNs, QStringLiteral("output"));
        xml.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op + QStringLiteral("SoapOut"));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(wsdlNs, QStringLiteral("binding"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("WebServiceAllodraSoap"));
    // Port type, binding and port share one name, which WSDL allows because each kind has its own
    // set of names; this one refers to the port type.
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:WebServiceAllodraSoap"));
    xml.writeEmptyElement(soapNs, QStringLiteral("binding"));
    xml.writeAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    for (const QString &op : Operations) {
        xml.writeStartElement(wsdlNs, QStringLiteral("operation"));
        xml.writeAttribute(QStringLiteral("name"), op);
        xml.writeEmptyElement(soapNs, QStringLiteral("operation"));
        // The same text that call() expects in the SOAPAction header, there within quotes.
        xml.writeAttribute(QStringLiteral("soapAction"), tns + QLatin1Char('/') + op);
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("document"));
        for (const QString &dir : {QStringLiteral("input"), QStringLiteral("output")}) {
            xml.writeStartElement(wsdlNs, dir);
            xml.writeEmptyElement(soapNs, QStringLiteral("body"));
            xml.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(wsdlNs, QStringLiteral("service"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("WebServiceAllodra"));
    xml.writeStartElement(wsdlNs, QStringLiteral("port"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("WebServiceAllodraSoap"));
    xml.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:WebServiceAllodraSoap"));
    xml.writeEmptyElement(soapNs, QStringLiteral("address"));
    // Asked of the server at the time of the request, so the address follows the one it has then.
    xml.writeAttribute(QStringLiteral("location"), m_server.baseUrl() + QString::fromLatin1(Path));
    // Also closes the port, service and definitions elements still open.
    xml.writeEndDocument();
    return out;
}
