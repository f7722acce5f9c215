#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class HttpServer;
struct HttpRequest;
struct HttpResponse;

// The URL-shortening service's stand-in, answering as its v3 API does: "/shortener/v3/shorten"
// (login, apiKey, longUrl, keyword) gives {"status_code": 200, "data": {"url": ...}}, and the
// short link "/s/<keyword>" leads to the long URL. A failure can be asked for; every call is
// kept in a journal, which "/__sandbox/shortener" lists.
class Shortener : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString login;
        bool apiKeyValid = false; // the key itself is never kept
        QString longUrl;
        QString keyword;
        QString shortUrl; // empty when the call failed
        QString statusTxt;
        QDateTime time; // UTC
    };

    explicit Shortener(HttpServer &server);
    static Shortener *of(HttpServer &server);

    QList<Call> journal() const { return m_journal; }
    // Every call answers this v3 failure ("RATE_LIMIT_EXCEEDED", ...) until cleared (empty).
    void setFailure(const QString &statusTxt) { m_failure = statusTxt; }
    void clear();

private:
    HttpResponse shorten(const HttpRequest &request);
    HttpResponse control(const HttpRequest &request);

    QList<Call> m_journal;
    QHash<QString, QString> m_links; // keyword -> long URL
    QString m_failure;
};
