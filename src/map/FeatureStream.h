#pragma once

#include "map/FeatureSet.h"

#include <QByteArray>

// A feature-query answer read in one pass over its bytes, without a JSON document in between.
namespace FeatureStream {

// True with the answer in *out when the bytes are certainly read as the JSON document reads
// them. False, with *out unspecified, for everything else: malformed, an `error` object, deep
// nesting, and the few texts that the document accepts and this reader does not (a byte order
// mark, "1.", a number too small to hold, unescaped control characters, lone surrogates).
bool read(const QByteArray &bytes, FeatureSet *out);

// The length of the JSON value that `bytes` opens with at `from`, whatever follows it; -1 when
// this reader refuses it (the document may still read it).
qsizetype valueLength(const QByteArray &bytes, qsizetype from);

} // namespace FeatureStream
