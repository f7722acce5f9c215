/*
 * Turns the bytes of a WSDL into a SoapDescription in two steps. Reader walks the XML once with a
 * stack of the open elements and notes names and references in Gathered, in whatever order the
 * document gives them. parse() then follows the references: binding, operation, input message,
 * wrapper element, parameters. Nothing is resolved during the walk, so a binding may come before
 * the messages it depends on. The first check that fails ends parse(), and no partial description
 * comes out.
 */
#include "core/SoapDescription.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

const QString WsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString Soap11Ns = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString SchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// "tns:Login" gives "Login"; a name without a colon comes back unchanged. The prefix is dropped,
// not resolved, so references are matched by local name alone.
QString localPart(const QString &qualified)
{
    const qsizetype colon = qualified.indexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// The pieces of the document, gathered in one pass and joined at the end.
struct Gathered
{
    QString targetNamespace;
    QString schemaNamespace;
    QHash<QString, QStringList> schemaElements;             // top-level element -> its child element names
    QHash<QString, QString> messageElement;                 // message -> its part's element (or the part names)
    QHash<QString, QStringList> messageParts;               // message -> part names, for rpc-style parts
    QHash<QString, QString> inputMessage;                   // portType operation -> input message
    // A binding has an entry only once its soap:binding child was seen.
    QHash<QString, QHash<QString, QString>> bindingActions; // SOAP 1.1 binding -> operation -> soapAction
    // The hash above has no order; this keeps the document's, for the fallback in parse().
    QStringList bindingOrder;
    QString portBinding; // binding of the SOAP 1.1 port
    QString address;
};

class Reader
{
public:
    explicit Reader(const QByteArray &wsdl)
        : m_xml(wsdl)
    {
    }

    // False on malformed XML; `g` may then be partly filled and is not to be used.
    bool read(Gathered &g)
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                push();
                onStart(g);
            } else if (token == QXmlStreamReader::EndElement) {
                // The reader reports an unmatched end tag as an error, not as an EndElement, so
                // there is an entry to remove here.
                m_stack.removeLast();
            }
        }
        return !m_xml.hasError();
    }
    QString errorString() const { return m_xml.errorString(); }

private:
    struct Element
    {
        QString ns;
        QString name;
        QXmlStreamAttributes attributes;
        QString schemaElement; // the top-level schema element this one is inside, or is
        QString attribute(const char *n) const { return attributes.value(QLatin1String(n)).toString(); }
    };

    // `fromTop` counts outwards: 0 is the innermost open element, 1 its parent. Too shallow a
    // stack gives false, whereas at() has no such check and needs a depth already known to exist.
    bool is(qsizetype fromTop, const QString &ns, const char *name) const
    {
        const qsizetype i = m_stack.size() - 1 - fromTop;
        return i >= 0 && m_stack[i].ns == ns && m_stack[i].name == QLatin1String(name);
    }
    const Element &at(qsizetype fromTop) const { return m_stack[m_stack.size() - 1 - fromTop]; }

    // Each element inherits its parent's top-level schema element, so finding it costs nothing
    // however deep the schema nests.
    void push()
    {
        // The strings are copied because the reader's views end with the next readNext(), while an
        // entry stays until its end tag.
        Element e{m_xml.namespaceUri().toString(), m_xml.name().toString(), m_xml.attributes(), {}};
        if (!m_stack.isEmpty())
            e.schemaElement = m_stack.last().schemaElement;
        // The new element is not on the stack yet, so is(0, ...) tests its parent here; in
        // onStart() the same call tests the element itself.
        if (e.ns == SchemaNs && e.name == QLatin1String("element") && is(0, SchemaNs, "schema"))
            e.schemaElement = e.attribute("name");
        m_stack.append(e);
    }

    void onStart(Gathered &g)
    {
        const Element &e = at(0);
        // The root is taken whatever its name. A document that is no WSDL fails in parse() for
        // want of an address.
        if (m_stack.size() == 1) {
            g.targetNamespace = e.attribute("targetNamespace");
        } else if (is(0, SchemaNs, "schema")) {
            // The first schema that names a target namespace decides; later ones don't replace it.
            if (g.schemaNamespace.isEmpty())
                g.schemaNamespace = e.attribute("targetNamespace");
        } else if (is(0, SchemaNs, "element")) {
            // With "user" nested in the top-level element "Login", "Login" first gets an empty
            // list and then "user" is appended to it. Elements inside a top-level named type have
            // no owner and are skipped.
            if (is(1, SchemaNs, "schema"))
                g.schemaElements.insert(e.attribute("name"), {});
            else if (const QString owner = at(1).schemaElement; !owner.isEmpty())
                g.schemaElements[owner].append(e.attribute("name"));
        } else if (is(0, WsdlNs, "part") && is(1, WsdlNs, "message")) {
            const QString message = at(1).attribute("name");
            if (!e.attribute("element").isEmpty())
                g.messageElement.insert(message, localPart(e.attribute("element")));
            // Noted for each part, even one with an element; parse() picks the list that applies.
            g.messageParts[message].append(e.attribute("name"));
        } else if (is(0, WsdlNs, "input") && is(1, WsdlNs, "operation") && is(2, WsdlNs, "portType")) {
            g.inputMessage.insert(at(1).attribute("name"), localPart(e.attribute("message")));
        } else if (is(0, Soap11Ns, "binding") && is(1, WsdlNs, "binding")) {
            g.bindingActions.insert(at(1).attribute("name"), {});
            g.bindingOrder.append(at(1).attribute("name"));
        } else if (is(0, Soap11Ns, "operation") && is(1, WsdlNs, "operation") && is(2, WsdlNs, "binding")) {
            const QString binding = at(2).attribute("name");
            // Without this test, operator[] would make an entry for a binding that has no
            // soap:binding.
            if (g.bindingActions.contains(binding))
                g.bindingActions[binding].insert(at(1).attribute("name"), e.attribute("soapAction"));
        } else if (is(0, Soap11Ns, "address") && is(1, WsdlNs, "port") && g.address.isEmpty()) {
            // The first SOAP 1.1 port wins. Its address and binding are taken together, so they
            // belong to the same port.
            g.address = e.attribute("location");
            g.portBinding = localPart(at(1).attribute("binding"));
        }
    }

    QXmlStreamReader m_xml;
    QList<Element> m_stack;
};

// A value that goes into a request header: a line break there would start a header of its own.
bool hasControlCharacters(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// The token goes where the description says: only to the server that gave it.
bool sameServer(const QUrl &a, const QUrl &b)
{
    // `a` is the address under test and `b` the document's. An empty host is refused, or two
    // addresses without a host would match; so is an address that carries a user name or password.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && !a.host().isEmpty()
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b) && a.userInfo().isEmpty();
}

} // namespace

// The match is exact, case included. The pointer leads into `operations`: it ends with this
// description or with a change to that list.
const SoapOperation *SoapDescription::operation(const QString &name) const
{
    for (const SoapOperation &o : operations) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

std::optional<SoapDescription> SoapDescription::parse(const QByteArray &wsdl, const QUrl &documentUrl, QString *error)
{
    // `error` may be null; the reason is then dropped.
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Gathered g;
    Reader reader(wsdl);
    if (!reader.read(g))
        return fail(QStringLiteral("descrizione del servizio illeggibile: %1").arg(reader.errorString()));
    if (g.address.isEmpty())
        return fail(QStringLiteral("la descrizione del servizio non ha un indirizzo SOAP 1.1"));
    // When the port names a binding that was not gathered, the first SOAP 1.1 binding stands in.
    // With none at all the name is empty, the lookup finds no actions and the next check fails.
    const QString binding = g.bindingActions.contains(g.portBinding) ? g.portBinding : g.bindingOrder.value(0);
    const auto actions = g.bindingActions.value(binding);
    if (actions.isEmpty())
        return fail(QStringLiteral("la descrizione del servizio non ha operazioni SOAP 1.1"));

    SoapDescription d;
    d.targetNamespace = g.targetNamespace;
    d.bodyNamespace = g.schemaNamespace.isEmpty() ? g.targetNamespace : g.schemaNamespace;
    d.address = documentUrl.resolved(QUrl(g.address, QUrl::StrictMode));
    if (!d.address.isValid() || !sameServer(d.address, documentUrl))
        return fail(QStringLiteral("la descrizione del servizio indica un indirizzo su un altro server: %1")
                        .arg(d.address.toDisplayString()));
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        SoapOperation o;
        o.name = it.key();
        o.soapAction = it.value();
        // One bad soapAction refuses the whole description, not just its operation.
        if (hasControlCharacters(o.soapAction))
            return fail(QStringLiteral("la descrizione del servizio ha una soapAction non valida per %1").arg(o.name));
        const QString message = g.inputMessage.value(o.name);
        // For example, operation "Login" leads to message "LoginIn", that to element "Login", and
        // that to its children "user" and "password". A message whose parts name no element falls
        // back to the operation's own name, with the part names as parameters.
        o.bodyElement = g.messageElement.value(message, o.name);
        o.parameters = g.messageElement.contains(message) ? g.schemaElements.value(o.bodyElement) : g.messageParts.value(message);
        d.operations.append(o);
    }
    // The hash gives the operations in no fixed order; sorting makes the list the same for each
    // run.
    std::sort(d.operations.begin(), d.operations.end(),
              [](const SoapOperation &a, const SoapOperation &b) { return a.name < b.name; });
    return d;
}
