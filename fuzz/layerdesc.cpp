// A layer description with its renderer and symbols, as every kind reads it.
#include "Harness.h"

#include "domain/FeatureBuild.h"
#include "map/LayerDescription.h"
#include "map/Renderer.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const QByteArray bytes = fuzzBytes(data, size);
    LayerDescription description;
    QString error;
    if (!LayerDescription::parse(bytes, &description, &error))
        return 0;
    // The renderer is built from the raw JSON object, so the bytes are decoded a second time,
    // after parse has accepted them.
    const Renderer renderer = Renderer::fromLayerDescription(QJsonDocument::fromJson(bytes).object());
    (void)renderer;
    // One description is tried as six kinds, so each input reaches the symbol code of all of them;
    // position 0 is left out.
    for (int position = 1; position <= 6; ++position) {
        FeatureKind kind;
        if (FeatureKinds::fromPosition(position, &kind))
            (void)KindSymbols::fromDescription(kind, description, QStringLiteral("assets/low-res/resource1.png"));
    }
    return 0;
}
