#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes that replace the old content only once the new one is on disk, so a
// crash leaves either the old file or the new one.
namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, bool privateToUser = false);
QByteArray read(const QString &path, bool *exists = nullptr);

} // namespace AtomicFile
