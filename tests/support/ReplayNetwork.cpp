/*
 * Stands in for the network: createRequest() records the request, lets take() choose an answer and
 * returns a ReplayReply that carries it. A canned answer is loaded into the reply at once, while a
 * passed-through one is copied from a real reply when that finishes. Both end in deliver(), which
 * emits the closing signals once the answer is ready and not held. The manager keeps guarded
 * pointers to its replies in the order they were made, and release(), heldCount() and inFlight()
 * search that list by URL.
 */
#include "support/ReplayNetwork.h"

#include <QBuffer>
#include <QTimer>

// One answer: canned, or copied from a real reply; finished when due and, if held, released.
class ReplayReply : public QNetworkReply
{
public:
    ReplayReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, const ReplayNetwork::Answer &answer,
                QObject *parent)
        : QNetworkReply(parent)
        , m_held(answer.held)
    {
        setOperation(op);
        setRequest(request);
        setUrl(request.url());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // Counted from construction and regardless of m_held. With the reply as context, the timer
        // does nothing once the reply is deleted.
        if (request.transferTimeout() > 0)
            QTimer::singleShot(request.transferTimeout(), this, [this] {
                if (!isFinished())
                    fail(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
            });
    }

    void setCanned(const ReplayNetwork::Answer &answer)
    {
        // A dropped answer sets no status attribute, so the caller sees a network error and no
        // HTTP code.
        if (answer.kind == ReplayNetwork::Answer::Kind::Drop) {
            m_error = {QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed")};
        } else {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, answer.status);
            if (!answer.contentType.isEmpty())
                setHeader(QNetworkRequest::ContentTypeHeader, answer.contentType);
            m_body = answer.body;
            // The body is kept beside the error: a 404 gives ContentNotFoundError and its page can
            // still be read. Below 400 there is no error, so a 302 arrives as a plain finished
            // reply.
            if (answer.status >= 400)
                m_error = {statusError(answer.status),
                           QStringLiteral("Error transferring %1 - server replied: %2").arg(url().toString()).arg(answer.status)};
        }
        m_ready = true;
        // A canned answer leaves at once: the request's time-out counts from here.
        QTimer::singleShot(0, this, [this] { emit requestSent(); });
        // Delivery goes through the event loop, so the caller has the reply in hand and can
        // connect to finished() before it is emitted.
        QTimer::singleShot(0, this, [this] { deliver(); });
    }

    ~ReplayReply() override
    {
        // Not deleted here: the manager's destructor deletes every reply it still owns.
        if (m_real)
            m_real->deleteLater();
    }

    // The real reply stays the manager's child, never this one's (see the destructor).
    void passThrough(QNetworkReply *real)
    {
        m_real = real;
        // The progress signals are relayed as they come, but the content is taken over in one
        // piece at the end.
        connect(real, &QNetworkReply::finished, this, [this, real] { copyFrom(real); });
        connect(real, &QNetworkReply::socketStartedConnecting, this, &QNetworkReply::socketStartedConnecting);
        connect(real, &QNetworkReply::requestSent, this, &QNetworkReply::requestSent);
        connect(real, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(real, &QNetworkReply::uploadProgress, this, &QNetworkReply::uploadProgress);
    }

    void copyFrom(QNetworkReply *real)
    {
        for (QNetworkRequest::Attribute a :
             {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute})
            setAttribute(a, real->attribute(a));
        for (const QNetworkReply::RawHeaderPair &h : real->rawHeaderPairs())
            setRawHeader(h.first, h.second);
        m_body = real->readAll();
        if (real->error() != QNetworkReply::NoError)
            m_error = {real->error(), real->errorString()};
        // If the reply is held, the copied answer waits here until release() calls deliver()
        // again.
        m_ready = true;
        deliver();
    }

    bool isHeld() const { return m_held && !isFinished(); }
    // On a passed-through reply whose real answer is still under way, this only lifts the hold:
    // deliver() returns because m_ready is false, and copyFrom() finishes the reply later.
    void release()
    {
        m_held = false;
        deliver();
    }

    void abort() override
    {
        if (m_real) {
            // Disconnected first, because aborting the real reply makes it emit finished(), which
            // would run copyFrom() and deliver before fail() can set the cancellation.
            m_real->disconnect(this);
            m_real->abort();
        }
        fail(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
    }
    // A body of 10 bytes with 4 read leaves 6, plus whatever QIODevice itself holds, such as bytes
    // put back by ungetChar().
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_body.size() - m_read);
        // 0 means nothing for now, -1 the end of the data, which holds only once the reply has
        // finished.
        if (n <= 0)
            return isFinished() ? -1 : 0;
        memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }

private:
    static QNetworkReply::NetworkError statusError(int status)
    {
        switch (status) {
        case 401:
            return QNetworkReply::AuthenticationRequiredError;
        case 403:
            return QNetworkReply::ContentAccessDenied;
        case 404:
            return QNetworkReply::ContentNotFoundError;
        case 405:
            return QNetworkReply::ContentOperationNotPermittedError;
        case 500:
            return QNetworkReply::InternalServerError;
        case 503:
            return QNetworkReply::ServiceUnavailableError;
        default:
            // Called for 400 and above: 429 becomes UnknownContentError, 502 UnknownServerError.
            return status < 500 ? QNetworkReply::UnknownContentError : QNetworkReply::UnknownServerError;
        }
    }

    // The one place where a reply finishes. It may be called too early or twice: it returns unless
    // the answer is ready, not held and not yet delivered, so finished() is emitted from here once
    // at most. The error and the finished state are set before the first signal, so that a slot
    // already sees the final state.
    void deliver()
    {
        if (!m_ready || m_held || isFinished())
            return;
        if (m_error.first != QNetworkReply::NoError)
            setError(m_error.first, m_error.second);
        setFinished(true);
        emit metaDataChanged();
        if (!m_body.isEmpty())
            emit readyRead();
        if (m_error.first != QNetworkReply::NoError)
            emit errorOccurred(m_error.first);
        emit finished();
    }

    // Ends the reply at once, held or not, and discards any body and status already loaded. After
    // delivery it does nothing, so a late time-out or abort() leaves a finished answer intact.
    void fail(QNetworkReply::NetworkError code, const QString &text)
    {
        if (isFinished())
            return;
        m_body.clear();
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, QVariant());
        m_error = {code, text};
        m_ready = true;
        m_held = false;
        deliver();
    }

    // Null for a canned answer. Guarded because the manager owns the real reply and may delete it
    // first when it is destroyed.
    QPointer<QNetworkReply> m_real;
    bool m_held;
    bool m_ready = false;
    std::pair<QNetworkReply::NetworkError, QString> m_error{QNetworkReply::NoError, {}};
    QByteArray m_body;
    qint64 m_read = 0;
};

ReplayNetwork::Answer ReplayNetwork::Answer::json(const QByteArray &body, int status)
{
    return {Kind::Reply, status, body, "application/json", false};
}

ReplayNetwork::Answer ReplayNetwork::Answer::xml(const QByteArray &body, int status)
{
    return {Kind::Reply, status, body, "text/xml", false};
}

// The error comes from the number alone: a status below 400 passed here makes a successful reply.
ReplayNetwork::Answer ReplayNetwork::Answer::httpError(int status, const QByteArray &body)
{
    return {Kind::Reply, status, body, "text/html", false};
}

ReplayNetwork::Answer ReplayNetwork::Answer::dropped()
{
    return {Kind::Drop, 0, {}, {}, false};
}

ReplayNetwork::Answer ReplayNetwork::Answer::passThrough()
{
    return {Kind::PassThrough, 0, {}, {}, false};
}

// Works on a copy, so the answer it is called on can still be queued unheld.
ReplayNetwork::Answer ReplayNetwork::Answer::hold() const
{
    Answer held = *this;
    held.held = true;
    return held;
}

QByteArray ReplayNetwork::Sent::header(const QByteArray &name) const
{
    // The first match wins; an absent header and one with an empty value look the same.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

ReplayNetwork::ReplayNetwork(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

void ReplayNetwork::enqueue(const QString &pattern, const Answer &answer)
{
    m_queue.append({QRegularExpression(pattern), answer});
}

ReplayNetwork::Answer ReplayNetwork::take(const QNetworkRequest &request)
{
    const QString encoded = QString::fromLatin1(request.url().toEncoded());
    // A match is used up, so two equal requests need two entries. A broad pattern queued early
    // takes requests meant for a later one: with "tiles" before "tiles/3", a request for tiles/3
    // gets the first answer.
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        if (m_queue.at(i).pattern.match(encoded).hasMatch())
            return m_queue.takeAt(i).answer;
    }
    if (m_responder)
        return m_responder(request);
    if (m_passThrough)
        return Answer::passThrough();
    return Answer::dropped();
}

QNetworkReply *ReplayNetwork::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData)
{
    Sent sent;
    sent.method = request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    if (sent.method.isEmpty())
        sent.method = op == PostOperation     ? "POST"
                      : op == PutOperation    ? "PUT"
                      : op == DeleteOperation ? "DELETE"
                      : op == HeadOperation   ? "HEAD"
                                              : "GET";
    sent.url = request.url();
    for (const QByteArray &name : request.rawHeaderList())
        sent.headers.append({name, request.rawHeader(name)});
    if (request.header(QNetworkRequest::ContentTypeHeader).isValid())
        sent.headers.append({"Content-Type", request.header(QNetworkRequest::ContentTypeHeader).toByteArray()});
    if (outgoingData)
        sent.body = outgoingData->readAll();
    sent.request = request;
    // Recorded before take(), so a responder that looks at sent() finds the request it is
    // answering.
    m_sent.append(sent);

    const Answer answer = take(request);
    auto *reply = new ReplayReply(op, request, answer, this);
    // Drops replies deleted since the last request; the order of the rest is what lets release()
    // find the oldest.
    m_replies.removeIf([](const QPointer<ReplayReply> &r) { return r.isNull(); });
    m_replies.append(reply);
    if (answer.kind != Answer::Kind::PassThrough) {
        reply->setCanned(answer);
        return reply;
    }
    // Reading the body for the record has drained the caller's device, so the real request sends
    // the recorded bytes from a new buffer, which then lives as long as the real reply.
    QBuffer *body = nullptr;
    if (outgoingData) {
        body = new QBuffer;
        body->setData(sent.body);
        body->open(QIODevice::ReadOnly);
    }
    QNetworkReply *real = QNetworkAccessManager::createRequest(op, request, body);
    if (body)
        body->setParent(real);
    reply->passThrough(real);
    return reply;
}

bool ReplayNetwork::release(const QString &pattern)
{
    const QRegularExpression re(pattern);
    for (const QPointer<ReplayReply> &reply : std::as_const(m_replies)) {
        if (reply && reply->isHeld() && re.match(QString::fromLatin1(reply->url().toEncoded())).hasMatch()) {
            // The loop ends here: slots run by finished() may start new requests, which change
            // m_replies.
            reply->release();
            return true;
        }
    }
    return false;
}

int ReplayNetwork::heldCount(const QString &pattern) const
{
    const QRegularExpression re(pattern);
    int n = 0;
    for (const QPointer<ReplayReply> &reply : m_replies)
        n += reply && reply->isHeld() && re.match(QString::fromLatin1(reply->url().toEncoded())).hasMatch() ? 1 : 0;
    return n;
}

// Held replies count as well, and so do passed-through ones until their content has been copied.
// The default pattern "." matches any URL that is not empty.
int ReplayNetwork::inFlight(const QString &pattern) const
{
    const QRegularExpression re(pattern);
    int n = 0;
    for (const QPointer<ReplayReply> &reply : m_replies)
        n += reply && !reply->isFinished() && re.match(QString::fromLatin1(reply->url().toEncoded())).hasMatch() ? 1 : 0;
    return n;
}

QList<ReplayNetwork::Sent> ReplayNetwork::sent(const QString &pattern) const
{
    const QRegularExpression re(pattern);
    QList<Sent> out;
    for (const Sent &s : m_sent)
        if (re.match(QString::fromLatin1(s.url.toEncoded())).hasMatch())
            out.append(s);
    return out;
}
