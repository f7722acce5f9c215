#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <utility>

// A drawn picture is drawn once per process: the sandbox answers on its server's thread, which in
// the tests is the window's, so drawing each request again would hold the walk's frames.
template<typename Draw> QByteArray drawnOnce(const QString &key, Draw &&draw)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> drawn;
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = drawn.constFind(key); it != drawn.constEnd())
            return *it;
    }
    QByteArray picture = std::forward<Draw>(draw)();
    const QMutexLocker lock(&mutex);
    drawn.insert(key, picture);
    return picture;
}
