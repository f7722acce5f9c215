// The layer configuration file.
#include "Harness.h"

#include "domain/LayerConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    LayerConfiguration c;
    QString error;
    // The field lists and colours are read only after a successful parse, so these calls work on a
    // complete configuration and not a half-filled one.
    if (LayerConfiguration::parse(fuzzBytes(data, size), &c, &error)) {
        for (const ConfigLayer &l : c.layers)
            (void)l.outFields();
        quint32 rgb = 0;
        for (const LivelloAllerta &level : c.livelliAllerta)
            ConfigColour::read(level.colore, &rgb);
    }
    return 0;
}
