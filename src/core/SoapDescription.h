#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// One operation of a SOAP 1.1 service, as its description (WSDL) gives it.
struct SoapOperation
{
    QString name;
    QString soapAction;
    QString bodyElement;    // the document/literal wrapper element of the input
    QStringList parameters; // the wrapper's child elements, in order
};

// What the app needs from a WSDL 1.1 document: where to post, which namespace the body is in
// and the operations of its SOAP 1.1 binding.
struct SoapDescription
{
    QString targetNamespace; // of the definitions
    QString bodyNamespace;   // of the schema that declares the input elements
    QUrl address;            // the SOAP 1.1 port's soap:address
    QList<SoapOperation> operations;

    const SoapOperation *operation(const QString &name) const;

    // Relative addresses resolve against `documentUrl`; the address must be on its scheme, host
    // and port, and no soapAction may hold a control character. Unreadable XML, no SOAP 1.1 port or
    // no operation in its binding: nothing, with the reason in `error`.
    static std::optional<SoapDescription> parse(const QByteArray &wsdl, const QUrl &documentUrl, QString *error);
};
