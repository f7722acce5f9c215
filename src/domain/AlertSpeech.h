#pragma once

#include "domain/AlertRecord.h"

#include <QString>

// Alert levels in words, for whoever cannot tell the icons' colours apart: one phrase per risk
// and day, as a screen reader says it.
namespace AlertSpeech {

// "Vento", "Rischio idrogeologico": the risk as a citizen names it, from the bulletin's word.
QString riskName(const QString &typeWord);

// "Vento, oggi: livello 3, allerta rossa, elevata criticità"; "Vento, oggi: non disponibile"
// without a record. `day` is "oggi" or "domani".
QString phrase(const QString &typeWord, const QString &day, const AlertRecord *record);

// The record of one risk type in a day's result, or null.
const AlertRecord *find(const DayResult &day, const QString &typeWord);

} // namespace AlertSpeech
