// The body of an answer to a SOAP call: a result, a fault or something unusable.
#include "Harness.h"

#include "core/SoapClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const SoapAnswer answer = SoapClient::readAnswer(fuzzBytes(data, size));
    if (answer.outcome != SoapReply::Result && answer.outcome != SoapReply::Fault && answer.outcome != SoapReply::CallFailed)
        __builtin_trap();
    return 0;
}
