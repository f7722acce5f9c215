#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

// Records Qt Quick's log of the pictures it reads, while this object lives; every other message
// goes on to the handler there was before. One at a time. Qt Quick reads pictures on its own
// thread and logs there, so the reads are kept under a lock.
class PictureReadLog
{
public:
    PictureReadLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(record);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.quick.image.debug=true"));
    }
    ~PictureReadLog()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    PictureReadLog(const PictureReadLog &) = delete;
    PictureReadLog &operator=(const PictureReadLog &) = delete;

    // The reads whose line names `picture` (a file name).
    QStringList readsOf(const QString &picture) const
    {
        const QMutexLocker lock(&m_lock);
        return m_reads.filter(picture);
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_current && qstrcmp(context.category, "qt.quick.image") == 0) {
            const QMutexLocker lock(&s_current->m_lock);
            s_current->m_reads.append(message);
            return;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    inline static PictureReadLog *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_lock;
    QStringList m_reads;
};
