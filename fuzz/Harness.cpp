/*
 * Gives the fuzz targets silenced Qt messages and one temporary folder, both set up on first use
 * and kept for the whole process, plus a plain file write.
 */
#include "Harness.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

void quietQt()
{
    // Fatal messages still abort inside Qt after the handler returns.
    static const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    (void)previous;
}

QString fuzzFolder()
{
    static const QTemporaryDir dir;
    return dir.path();
}

void writeFuzzFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
