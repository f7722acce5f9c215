#pragma once

#include <QString>
#include <QStringList>

// Turns the HTML entities of content-server texts into plain characters, with a fixed table
// applied row by row: each row works on the result of the previous one.
namespace ConvertSpecialString {

const QStringList &toFind();
const QStringList &toReplace();

// A null text counts as the empty text.
QString replace(const QString &text);

// The same clean-up with any pair of lists; false with *error "Errore" when their lengths differ.
bool replace(const QString &text, const QStringList &find, const QStringList &replacement, QString *result, QString *error);

} // namespace ConvertSpecialString
