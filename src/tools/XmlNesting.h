#pragma once

#include <QByteArray>
#include <QString>

// The DOM parser's cost grows with the square of the nesting depth, and a recursive read runs
// out of stack; the bulletin, the layer configuration and the SOAP answers use a handful of
// levels, so deeper documents are refused after one linear scan.
namespace XmlNesting {

inline constexpr int MaxDepth = 64;

// Empty when no element lies deeper than maxDepth, else why the document is refused.
// Malformed XML passes: the parser that follows reports it.
QString tooDeep(const QByteArray &xml, int maxDepth = MaxDepth);

} // namespace XmlNesting
