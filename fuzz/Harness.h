#pragma once

// One libFuzzer entry point per file; the replay main and libFuzzer's own main both call it.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Qt's messages would flood the fuzzer's output.
void quietQt();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
