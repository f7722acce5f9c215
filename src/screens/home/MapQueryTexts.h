#pragma once

#include "domain/FeatureKind.h"

#include <QString>

// What the map says while a layer's query runs and when it has failed, by kind.
namespace MapQueryTexts {

// "Impossibile caricare le aree di attesa." and the like; the "Riprova" control follows it.
QString failed(FeatureKind kind);
// "Caricamento delle aree di attesa..." and the like.
QString loading(FeatureKind kind);

} // namespace MapQueryTexts
