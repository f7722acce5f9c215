#pragma once

#include <QByteArray>
#include <QString>

// The DOM parser's cost grows with the square of the nesting depth; the bulletin and the layer
// configuration use a handful of levels, so deeper documents are refused after one linear scan.
namespace XmlNesting {

inline constexpr int MaxDepth = 64;

// Empty when no element lies deeper than maxDepth, else why the document is refused.
// Malformed XML passes: the parser that follows reports it.
QString tooDeep(const QByteArray &xml, int maxDepth = MaxDepth);

} // namespace XmlNesting
