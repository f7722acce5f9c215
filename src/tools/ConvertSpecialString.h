#pragma once

#include <QString>

// Turns the HTML entities of content-server texts into plain characters.
namespace ConvertSpecialString {

QString convert(const QString &text);

} // namespace ConvertSpecialString
