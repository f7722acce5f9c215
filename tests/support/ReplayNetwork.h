#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

class ReplayReply;

// An access manager whose answers the test decides: each request takes the first queued
// answer whose pattern matches its URL (in the order queued), an answer may be held until the
// test releases it, and every request is recorded. A request with no queued answer goes to the
// responder if there is one, else to the real network (the in-process sandbox), or is dropped
// without pass-through.
class ReplayNetwork : public QNetworkAccessManager
{
    Q_OBJECT
public:
    struct Answer
    {
        enum class Kind { Reply, Drop, PassThrough };
        Kind kind = Kind::Reply;
        int status = 200;
        QByteArray body;
        QByteArray contentType;
        // Delivered only once release() names it; a held reply still honours its time-out.
        bool held = false;

        static Answer json(const QByteArray &body, int status = 200);
        static Answer xml(const QByteArray &body, int status = 200);
        static Answer httpError(int status, const QByteArray &body = {});
        // The connection closes without an answer.
        static Answer dropped();
        // The real network answers (the sandbox).
        static Answer passThrough();
        Answer hold() const;
    };

    struct Sent
    {
        QByteArray method;
        QUrl url;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QNetworkRequest request;

        QByteArray header(const QByteArray &name) const;
    };

    explicit ReplayNetwork(QObject *parent = nullptr);

    // pattern: a regular expression searched in the URL's encoded form.
    void enqueue(const QString &pattern, const Answer &answer);
    void setPassThrough(bool on) { m_passThrough = on; }
    // Answers every request that no queued answer matches, as often as asked; it may change its
    // answers as the test goes on.
    using Responder = std::function<Answer(const QNetworkRequest &)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }

    // Delivers the oldest held reply whose URL matches; false when there is none.
    bool release(const QString &pattern = QStringLiteral("."));
    int heldCount(const QString &pattern = QStringLiteral(".")) const;
    // Replies sent and not yet finished.
    int inFlight(const QString &pattern = QStringLiteral(".")) const;
    QList<Sent> sent(const QString &pattern = QStringLiteral(".")) const;
    int sentCount(const QString &pattern = QStringLiteral(".")) const { return int(sent(pattern).size()); }
    void clearSent() { m_sent.clear(); }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    struct Queued
    {
        QRegularExpression pattern;
        Answer answer;
    };

    Answer take(const QNetworkRequest &request);

    QList<Queued> m_queue;
    QList<Sent> m_sent;
    QList<QPointer<ReplayReply>> m_replies;
    Responder m_responder;
    bool m_passThrough = true;
};
Q_DECLARE_METATYPE(ReplayNetwork::Answer)
