/*
 * Stands in for the network in tests. The manager's createRequest asks the test's function for a
 * body, a status and a hold flag, and wraps them in a reply that it owns. The body is readable
 * from the start, while the finished state and the signals wait for the event loop or for the
 * test's call to answer().
 */
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <functional>

// A reply with a body given up front, answered on the next turn of the event loop, or held
// until the test lets it go; abort() ends it as cancelled.
class CannedReply : public QNetworkReply
{
    Q_OBJECT
public:
    CannedReply(const QNetworkRequest &request, const QByteArray &body, int status, bool hold, QObject *parent)
        : QNetworkReply(parent)
        , m_body(body)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (status >= 400)
            setError(QNetworkReply::ContentNotFoundError, QStringLiteral("not found"));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // The zero timer lets the caller connect to the signals before they are emitted.
        if (!hold)
            QTimer::singleShot(0, this, &CannedReply::answer);
    }

    void answer()
    {
        // The timer may still fire after abort(), so a finished reply must not finish twice.
        if (isFinished())
            return;
        setFinished(true);
        emit readyRead();
        emit finished();
    }
    void abort() override
    {
        if (isFinished())
            return;
        m_body.clear();
        setError(OperationCanceledError, QStringLiteral("cancelled"));
        setFinished(true);
        emit errorOccurred(OperationCanceledError);
        emit finished();
    }
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = qMin(max, qint64(m_body.size()) - m_read);
        // Zero means nothing to read yet; -1 marks the end once the reply has finished.
        if (n <= 0)
            return isFinished() ? -1 : 0;
        memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

// An access manager that answers every request from `answer` and keeps each request and reply.
class CannedNetwork : public QNetworkAccessManager
{
public:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        bool hold = false;
    };
    std::function<Answer(const QNetworkRequest &)> answer;
    QList<QNetworkRequest> requests;
    // The pointers turn null when the code under test deletes its replies.
    QList<QPointer<CannedReply>> replies;

    int count(const QString &pathPart) const
    {
        // Only the path is searched, so text in the query string does not count.
        return int(std::count_if(requests.cbegin(), requests.cend(),
                                 [&](const QNetworkRequest &r) { return r.url().path().contains(pathPart); }));
    }

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override
    {
        requests.append(request);
        // With no function set, requests get an empty 404.
        const Answer a = answer ? answer(request) : Answer{{}, 404, false};
        auto *reply = new CannedReply(request, a.body, a.status, a.hold, this);
        replies.append(reply);
        return reply;
    }
};
