/*
 * Shortens URLs over HTTP and remembers the result. shorten reads the form, runs its checks in a
 * fixed order and either refuses the call or stores the keyword in m_links, from which the "/s/"
 * route later redirects. Both outcomes go into m_journal. control lists that journal, and sets or
 * ends m_failure, which shorten looks at before anything else.
 */
#include "Shortener.h"

#include "HttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString valueOf(const QUrlQuery &form, const char *key)
{
    return form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The status goes into the body and is not passed to HttpResponse::json. The type of data varies:
// an object on success, an empty array on failure.
HttpResponse v3(int statusCode, const QString &statusTxt, const QJsonValue &data)
{
    return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("status_code"), statusCode},
                                                        {QStringLiteral("status_txt"), statusTxt},
                                                        {QStringLiteral("data"), data}})
                                  .toJson(QJsonDocument::Compact));
}

QString baseOf(const HttpRequest &request)
{
    const QByteArray host = request.headers.value("host");
    return host.isEmpty() ? QStringLiteral("http://127.0.0.1") : QStringLiteral("http://") + QString::fromLatin1(host);
}

} // namespace

// The server becomes the parent: it deletes this object, and of() finds it among the server's
// children.
Shortener::Shortener(HttpServer &server)
    : QObject(&server)
{
    server.route(QStringLiteral("/shortener/v3/shorten"), [this](const HttpRequest &r) { return shorten(r); }, {"GET", "POST"});
    server.route(QStringLiteral("/s/"), [this](const HttpRequest &r) {
        // "/s/" is three characters long, so "/s/abc" looks up "abc". An unknown keyword gives an
        // empty text and so a 404.
        const QString target = m_links.value(r.path.mid(3));
        return target.isEmpty() ? HttpResponse::notFound() : HttpResponse::redirect(target.toUtf8(), 301);
    });
    server.route(QStringLiteral("/__sandbox/shortener"), [this](const HttpRequest &r) { return control(r); }, {"GET", "POST"});
}

// Null when no Shortener was created on this server.
Shortener *Shortener::of(HttpServer &server)
{
    return server.findChild<Shortener *>(QString(), Qt::FindDirectChildrenOnly);
}

// The links stay: short URLs already given still redirect, and their keywords remain taken.
void Shortener::clear()
{
    m_journal.clear();
    m_failure.clear();
}

HttpResponse Shortener::shorten(const HttpRequest &request)
{
    // In a form body '+' means a space, which QUrlQuery does not decode. The replacement must come
    // before parsing, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    const QUrlQuery form = request.method == "POST"
                               ? QUrlQuery(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')))
                               : request.query;
    // Only the form of the key is checked, "R_" and 32 lower-case hex digits; there is no list of
    // keys.
    static const QRegularExpression apiKey(QStringLiteral("^R_[0-9a-f]{32}$"));
    static const QRegularExpression keyword(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    // The values follow the order of Call's fields. statusTxt starts empty, and staying empty
    // through the checks below means the call is good.
    Call call{valueOf(form, "login"),
              apiKey.match(valueOf(form, "apiKey")).hasMatch(),
              valueOf(form, "longUrl"),
              valueOf(form, "keyword"),
              QString(),
              QString(),
              QDateTime::currentDateTimeUtc()};
    const QUrl longUrl(call.longUrl, QUrl::StrictMode);
    // The first check that fails names the status. Sending a keyword again with the same long URL
    // passes, while the same keyword with another URL gives KEYWORD_EXISTS. An empty keyword is
    // refused, as the pattern wants at least one character.
    if (!m_failure.isEmpty())
        call.statusTxt = m_failure;
    else if (call.login.isEmpty() || !call.apiKeyValid)
        call.statusTxt = QStringLiteral("INVALID_APIKEY");
    else if (!longUrl.isValid() || longUrl.host().isEmpty())
        call.statusTxt = QStringLiteral("INVALID_URI");
    else if (!keyword.match(call.keyword).hasMatch())
        call.statusTxt = QStringLiteral("INVALID_KEYWORD");
    else if (m_links.contains(call.keyword) && m_links.value(call.keyword) != call.longUrl)
        call.statusTxt = QStringLiteral("KEYWORD_EXISTS");
    if (!call.statusTxt.isEmpty()) {
        m_journal.append(call);
        return v3(call.statusTxt == QLatin1String("RATE_LIMIT_EXCEEDED") ? 403 : 500, call.statusTxt, QJsonArray());
    }
    m_links.insert(call.keyword, call.longUrl);
    call.shortUrl = baseOf(request) + QStringLiteral("/s/") + call.keyword;
    call.statusTxt = QStringLiteral("OK");
    m_journal.append(call);
    return v3(200, call.statusTxt,
              QJsonObject{{QStringLiteral("url"), call.shortUrl},
                          {QStringLiteral("hash"), call.keyword},
                          {QStringLiteral("global_hash"), call.keyword},
                          {QStringLiteral("long_url"), call.longUrl},
                          {QStringLiteral("new_hash"), 1}});
}

// GET lists the calls (the API key only as valid or not); POST {"fail": "RATE_LIMIT_EXCEEDED"}
// makes every call fail with that status (an empty text ends it); {"clear": true} empties it.
HttpResponse Shortener::control(const HttpRequest &request)
{
    if (request.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        // Clearing comes first because it also ends the failure: a body with both "clear" and
        // "fail" leaves the new failure in force.
        if (o.value(QLatin1String("clear")).toBool())
            clear();
        if (o.contains(QLatin1String("fail")))
            setFailure(o.value(QLatin1String("fail")).toString());
        return HttpResponse::json("{\"ok\":true}");
    }
    QJsonArray list;
    for (const Call &c : std::as_const(m_journal)) {
        list.append(QJsonObject{{QStringLiteral("login"), c.login},
                                {QStringLiteral("apiKey"), c.apiKeyValid ? "valid" : "invalid"},
                                {QStringLiteral("longUrl"), c.longUrl},
                                {QStringLiteral("keyword"), c.keyword},
                                {QStringLiteral("shortUrl"), c.shortUrl},
                                {QStringLiteral("status_txt"), c.statusTxt},
                                {QStringLiteral("time"), c.time.toString(Qt::ISODateWithMs)}});
    }
    return HttpResponse::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
