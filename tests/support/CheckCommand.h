#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

// allodra-check run in its own process, as its users run it; ALLODRA_CHECK is the binary's
// path, defined by each command test's target.
struct CheckRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The event loop keeps turning while it runs, so a sandbox in this process answers it. A crash
// or a run past the time-out gives exit code -1.
inline CheckRun runCheck(const QStringList &args, int timeoutMs = 20000)
{
    QProcess process;
    process.start(QStringLiteral(ALLODRA_CHECK), args);
    const bool ended = QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    if (!ended)
        process.kill();
    const int code = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, process.readAllStandardOutput(), process.readAllStandardError()};
}

// A fixture file in the test's folder; returns its path.
inline QString writeFixture(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile f(folder.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}
