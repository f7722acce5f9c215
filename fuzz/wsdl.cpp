// A service description (WSDL) as the registration client reads it, and the call bodies built
// from what it gives.
#include "Harness.h"

#include "core/SoapClient.h"
#include "core/SoapDescription.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    QString error;
    const QUrl document(QStringLiteral("http://localhost/servizio.asmx?WSDL"));
    const std::optional<SoapDescription> description = SoapDescription::parse(fuzzBytes(data, size), document, &error);
    if (!description)
        return 0;
    // The call goes only to the server that described it, with an action that stays one header.
    if (description->address.scheme() != document.scheme() || description->address.host() != document.host()
        || description->address.port(80) != 80)
        std::abort();
    for (const SoapOperation &operation : description->operations) {
        for (QChar c : operation.soapAction) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                std::abort();
        }
        (void)description->operation(operation.name);
        QStringList arguments;
        for (qsizetype i = 0; i < operation.parameters.size(); ++i)
            arguments.append(QStringLiteral("<&valore%1>").arg(i));
        (void)SoapClient::envelope(*description, operation, arguments);
    }
    return 0;
}
