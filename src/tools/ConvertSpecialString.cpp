/*
 * Hands the text back exactly as it came in.
 */
#include "tools/ConvertSpecialString.h"

namespace ConvertSpecialString {

QString convert(const QString &text)
{
    return text;
}

} // namespace ConvertSpecialString
