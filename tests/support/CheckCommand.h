#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

// allodra-check run in its own process, as its users run it; ALLODRA_CHECK is the binary's
// path, defined by each command test's target.
struct CheckRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline CheckRun runCheck(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(ALLODRA_CHECK), args);
    process.waitForFinished();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A fixture file in the test's folder; returns its path.
inline QString writeFixture(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile f(folder.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}
