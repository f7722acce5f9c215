// A service description (WSDL) as the registration client reads it, and the call bodies built
// from what it gives.
#include "Harness.h"

#include "core/SoapClient.h"
#include "core/SoapDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    QString error;
    const std::optional<SoapDescription> description =
        SoapDescription::parse(fuzzBytes(data, size), QUrl(QStringLiteral("http://localhost/servizio.asmx?WSDL")), &error);
    if (!description)
        return 0;
    for (const SoapOperation &operation : description->operations) {
        (void)description->operation(operation.name);
        QStringList arguments;
        for (qsizetype i = 0; i < operation.parameters.size(); ++i)
            arguments.append(QStringLiteral("<&valore%1>").arg(i));
        (void)SoapClient::envelope(*description, operation, arguments);
    }
    return 0;
}
