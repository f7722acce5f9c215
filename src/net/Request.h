#pragma once

#include "net/RequestError.h"

#include <QJsonValue>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// How one request is sent and what its body must be.
struct RequestOptions
{
    enum class Decode { None, Json, Xml };
    static constexpr int DefaultTimeoutMs = 20000;

    // Json: exactly one JSON value (a bare null too); Xml: a well-formed document, read
    // linearly; None: any body.
    Decode decode = Decode::None;
    // Descriptions, queries, the bulletin and content go first; tiles ask for Low.
    QNetworkRequest::Priority priority = QNetworkRequest::HighPriority;
    // No byte for this long ends the transfer as a time-out; 0 waits for ever; NetworkDefault
    // takes the manager's (setDefaultTimeoutMs). The time counts from when the request leaves
    // (its connection opens, or it is written to one already open), not while it waits in the
    // manager's queue for a connection.
    static constexpr int NetworkDefault = -1;
    int timeoutMs = NetworkDefault;
    // Never answered from a cache (the reachability probe).
    bool alwaysNetwork = false;
    QByteArray contentType;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// The time-out of every request on `network` that does not name its own; the deployment's
// settings give it. Without one, RequestOptions::DefaultTimeoutMs.
namespace Net {
void setDefaultTimeoutMs(QNetworkAccessManager *network, int ms);
int defaultTimeoutMs(const QNetworkAccessManager *network);
} // namespace Net

// One request: sent when made, finished() once, then it deletes itself. It belongs to its
// parent and goes with it, so an answer never reaches an object that is gone.
class Request : public QObject
{
    Q_OBJECT
public:
    static Request *get(QNetworkAccessManager *network, const QUrl &url, const RequestOptions &options, QObject *parent);
    static Request *post(QNetworkAccessManager *network, const QUrl &url, const QByteArray &body, const RequestOptions &options,
                         QObject *parent);

    QUrl url() const { return m_url; }
    bool ok() const { return !m_error.isError(); }
    const RequestError &error() const { return m_error; }
    int httpStatus() const { return m_httpStatus; }
    QByteArray body() const { return m_body; }
    // The decoded value of a Json request.
    QJsonValue json() const { return m_json; }

    // Drops the request: no finished() follows.
    void cancel();

    // The body as exactly one JSON value; false when it is not.
    static bool decodeJson(const QByteArray &body, QJsonValue *decoded, QString *error = nullptr);
    static bool isWellFormedXml(const QByteArray &body, QString *error = nullptr);

signals:
    void finished();

private:
    Request(QNetworkReply *reply, int timeoutMs, const RequestOptions &options, QObject *parent);
    static QNetworkRequest prepare(const QUrl &url, const RequestOptions &options);
    void onFinished();
    void decode();
    void armTimeout();
    void onTimeout();

    QPointer<QNetworkReply> m_reply;
    QTimer *m_timeout = nullptr;
    bool m_timedOut = false;
    QUrl m_url;
    RequestOptions::Decode m_decode;
    RequestError m_error;
    int m_httpStatus = 0;
    QByteArray m_body;
    QJsonValue m_json;
};
