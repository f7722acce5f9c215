#pragma once

// One libFuzzer entry point per file; the replay main and libFuzzer's own main both call it.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Qt's messages would flood the fuzzer's output.
void quietQt();

// A folder of the run's own for targets that read files, and a plain write into it.
QString fuzzFolder();
void writeFuzzFile(const QString &path, const QByteArray &bytes);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
