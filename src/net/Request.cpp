/*
 * Sends one GET or POST through a network manager, watches it for silence and turns the outcome
 * into a body, a decoded value or an error. The static makers start the reply at once and hand it
 * to a Request, which owns it from then on. Success, failure and time-out all pass through
 * onFinished, which fills the results, emits finished() and then schedules deletion, so a receiver
 * must take what it needs while handling that signal. cancel() bypasses that path.
 */
#include "net/Request.h"

#include "net/StartupTrace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

namespace {

constexpr const char *TimeoutProperty = "allodraDefaultTimeoutMs";

int timeoutFor(const QNetworkAccessManager *network, const RequestOptions &options)
{
    return options.timeoutMs == RequestOptions::NetworkDefault ? Net::defaultTimeoutMs(network) : options.timeoutMs;
}

} // namespace

void Net::setDefaultTimeoutMs(QNetworkAccessManager *network, int ms)
{
    network->setProperty(TimeoutProperty, ms);
}

// An unset property converts with ok false and a negative one is refused, so both give 20000 ms; a
// stored 0 passes and means no time-out.
int Net::defaultTimeoutMs(const QNetworkAccessManager *network)
{
    bool ok = false;
    const int ms = network->property(TimeoutProperty).toInt(&ok);
    return ok && ms >= 0 ? ms : RequestOptions::DefaultTimeoutMs;
}

QNetworkRequest Request::prepare(const QUrl &url, const RequestOptions &options)
{
    QNetworkRequest request(url);
    request.setPriority(options.priority);
    // Not Qt's transfer time-out: it starts while the request still waits for a connection.
    request.setTransferTimeout(0);
    // Redirects are followed, except from https to http, which ends the reply with an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (options.alwaysNetwork)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!options.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, options.contentType);
    for (const auto &[name, value] : options.headers)
        request.setRawHeader(name, value);
    return request;
}

Request *Request::get(QNetworkAccessManager *network, const QUrl &url, const RequestOptions &options, QObject *parent)
{
    return new Request(network->get(prepare(url, options)), timeoutFor(network, options), options, parent);
}

Request *Request::post(QNetworkAccessManager *network, const QUrl &url, const QByteArray &body, const RequestOptions &options,
                       QObject *parent)
{
    return new Request(network->post(prepare(url, options), body), timeoutFor(network, options), options, parent);
}

Request::Request(QNetworkReply *reply, int timeoutMs, const RequestOptions &options, QObject *parent)
    : QObject(parent)
    , m_reply(reply)
    , m_url(reply->request().url())
    , m_decode(options.decode)
{
    // Takes the reply over from the manager, so deleting the Request deletes its transfer too.
    reply->setParent(this);
    StartupTrace::mark("sent", m_url.path());
    connect(reply, &QNetworkReply::finished, this, &Request::onFinished);
    if (timeoutMs > 0) {
        m_timeout = new QTimer(this);
        m_timeout->setSingleShot(true);
        m_timeout->setInterval(timeoutMs);
        connect(m_timeout, &QTimer::timeout, this, &Request::onTimeout);
        // Leaving: a new connection opens, or the request is written to an open one.
        connect(reply, &QNetworkReply::socketStartedConnecting, this, &Request::armTimeout);
        connect(reply, &QNetworkReply::requestSent, this, &Request::armTimeout);
        // Every byte that moves starts the wait again.
        connect(reply, &QNetworkReply::uploadProgress, this, [this] { armTimeout(); });
        connect(reply, &QNetworkReply::downloadProgress, this, [this] { armTimeout(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, &Request::armTimeout);
        // Replies that never connect (local files, replayed answers) count from now.
        if (!reply->url().scheme().startsWith(QLatin1String("http")))
            armTimeout();
    }
}

void Request::armTimeout()
{
    // Starting a running timer begins the full interval again: with 20000 ms and a byte at 15 s,
    // it fires at 35 s. The m_timedOut check keeps signals sent during the abort from starting it
    // once more.
    if (m_timeout && !m_timedOut)
        m_timeout->start();
}

void Request::onTimeout()
{
    if (!m_reply || m_reply->isFinished())
        return;
    // Set before abort(), which emits the reply's finished signal before it returns: onFinished
    // runs inside that call and reads the flag.
    m_timedOut = true;
    m_reply->abort();
}

void Request::cancel()
{
    if (m_timeout)
        m_timeout->stop();
    if (m_reply) {
        // Disconnected first, because abort() would otherwise run onFinished at once and emit
        // finished().
        m_reply->disconnect(this);
        m_reply->abort();
    }
    deleteLater();
}

void Request::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Read on failure too, so the text of an error answer stays available through body().
    m_body = reply->readAll();
    StartupTrace::mark("answered", m_url.path());
    // Without an HTTP answer the attribute is invalid and converts to 0.
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError code = reply->error();
    if (code != QNetworkReply::NoError) {
        m_error.code = code;
        m_error.httpStatus = m_httpStatus;
        m_error.text = reply->errorString();
        // The time-out aborts the reply; nothing else here does.
        if (m_timedOut || code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError)
            m_error.kind = RequestError::Kind::Timeout;
        else
            m_error.kind = m_httpStatus >= 400 ? RequestError::Kind::Http : RequestError::Kind::Network;
    } else {
        decode();
    }
    reply->deleteLater();
    emit finished();
    deleteLater();
}

void Request::decode()
{
    QString text;
    bool decoded = true;
    if (m_decode == RequestOptions::Decode::Json)
        decoded = decodeJson(m_body, &m_json, &text);
    else if (m_decode == RequestOptions::Decode::Xml)
        decoded = isWellFormedXml(m_body, &text);
    if (decoded)
        return;
    // An unfit body turns a successful transfer into an error: ok() is false although httpStatus
    // may be 200 and code is still NoError.
    m_error.kind = RequestError::Kind::Undecodable;
    m_error.httpStatus = m_httpStatus;
    m_error.text = text;
}

bool Request::decodeJson(const QByteArray &body, QJsonValue *decoded, QString *error)
{
    // Wrapped in an array so that a bare value such as null decodes too.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &parseError);
    // The size check rejects what the brackets let in: an empty body becomes [] with no value and
    // "1,2" an array of two, while null becomes [null] and passes. On failure *decoded stays
    // untouched.
    if (parseError.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        if (error)
            *error =
                parseError.error != QJsonParseError::NoError ? parseError.errorString() : QStringLiteral("risposta non valida");
        return false;
    }
    *decoded = document.array().first();
    return true;
}

bool Request::isWellFormedXml(const QByteArray &body, QString *error)
{
    QXmlStreamReader reader(body);
    bool sawElement = false;
    // atEnd() also turns true on an error, so malformed or truncated input ends the loop and is
    // told apart below.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            sawElement = true;
    }
    if (!reader.hasError() && sawElement)
        return true;
    if (error)
        *error = reader.hasError() ? reader.errorString() : QStringLiteral("risposta non valida");
    return false;
}
