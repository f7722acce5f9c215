#include "platform/QtUrlOpener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

bool QtUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void QtUrlOpener::openUrlString(const QString &text, QObject *context, Outcome done)
{
    QPointer<QObject> guard(context);
    // Told at most once, never after the asker has gone.
    auto told = std::make_shared<bool>(false);
    const Outcome report = [guard, told, done = std::move(done)](bool opened) {
        if (*told || !guard)
            return;
        *told = true;
        done(opened);
    };
    // Only "scheme:..." goes on: a text starting with "-" would reach xdg-open as an option.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (!scheme.match(text).hasMatch()) {
        QTimer::singleShot(0, context, [report] { report(false); });
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_ANDROID) && !defined(Q_OS_DARWIN)
    // The desktop's opener starts and returns true whether or not a handler exists; only its exit
    // status says whether the address was opened.
    runSystemOpener(text, report);
#else
    const bool opened = QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
    QTimer::singleShot(0, context, [report, opened] { report(opened); });
#endif
}

// xdg-open gets the text as its one argument, with no shell in between.
void QtUrlOpener::runSystemOpener(const QString &text, const Outcome &report) const
{
    auto *process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        report(false);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [process, report](int code, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QTimer::singleShot(m_handlerStartMs, process, [report] { report(true); });
    process->start(QStringLiteral("xdg-open"), {text});
}
