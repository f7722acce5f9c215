/*
 * Plays a browser login and a feed that accepts posts for the tokens it hands out. dialog shows a
 * form that carries the request's values along, and confirm turns the pressed button into a
 * redirect with a token or an error. feed looks the token up in m_tokens, so a post succeeds only
 * after a login through confirm on the same object. Accepted and refused posts alike go into
 * m_journal, and control lists them and sets the two failure flags that confirm and feed read.
 */
#include "SocialNetwork.h"

#include "HttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Serves both as the route of the final page and as the prefix knownRedirect asks for, so the two
// stay in step.
const QString RedirectPath = QStringLiteral("/social/connect/");

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Escapes the title but inserts the body as it is, so callers must escape whatever they take from
// a request. Both go in with one arg call, which does not look for place markers inside the
// inserted texts.
QByteArray page(const QString &title, const QString &body)
{
    return QStringLiteral("<!doctype html><html lang=it><meta charset=utf-8>"
                          "<meta name=viewport content=\"width=device-width, initial-scale=1\"><title>%1</title>"
                          "<body style=\"margin:0;font-family:sans-serif;background:#e9ebee;color:#1c1e21\">"
                          "<div style=\"background:#3b5998;color:#fff;padding:14px 18px;font-size:22px;font-weight:bold\">"
                          "socialnetwork</div><div style=\"padding:18px\">%2</div></body></html>")
        .arg(esc(title), body)
        .toUtf8();
}

// A redirect address is ours when it leads back to this sandbox's connect page.
bool knownRedirect(const QUrl &url)
{
    // A fragment is refused because confirm appends its own after '#'. A query is allowed, and
    // confirm takes it into account.
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && url.path().startsWith(RedirectPath) && url.fragment().isEmpty();
}

// '+' stands for a space in a form body, and QUrlQuery leaves it alone. It is replaced before
// parsing, so an encoded "%2B" still ends up as a plus.
QUrlQuery formOf(const HttpRequest &request)
{
    return request.method == "POST" ? QUrlQuery(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')))
                                    : request.query;
}

// A missing key and an empty value both come back as an empty text.
QString valueOf(const QUrlQuery &form, const char *key)
{
    return form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

QByteArray icon()
{
    QImage image(76, 76, QImage::Format_RGB32);
    image.fill(QColor(0x1f, 0x4e, 0x8c));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf7, 0xe3, 0x00));
    painter.drawPolygon(QPolygonF{QPointF(38, 10), QPointF(66, 62), QPointF(10, 62)});
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// The server owns this object as its child, and the handlers that capture this rely on it living
// as long as the routes are served.
SocialNetwork::SocialNetwork(HttpServer &server)
    : QObject(&server)
{
    server.route(QStringLiteral("/social/dialog/oauth"), [this](const HttpRequest &r) { return dialog(r); });
    server.route(QStringLiteral("/social/dialog/oauth/confirm"), [this](const HttpRequest &r) { return confirm(r); }, {"POST"});
    // Browsers do not send the fragment, so this handler never sees the token; the client has to
    // read it from the address.
    server.route(RedirectPath, [](const HttpRequest &) {
        return HttpResponse::html(page(QStringLiteral("Accesso"), QStringLiteral("<p>Accesso completato.</p>")));
    });
    server.route(QStringLiteral("/graph/me/feed"), [this](const HttpRequest &r) { return feed(r); }, {"POST"});
    server.route(QStringLiteral("/tweet/intent/tweet"), [](const HttpRequest &r) {
        // The three values come from the request and are escaped for the text and for the
        // double-quoted href. One arg call fills them all, so a "%2" typed in the tweet stays as
        // typed.
        const QString body =
            QStringLiteral("<h2>Componi il tweet</h2><p id=text>%1</p><p><a id=url href=\"%2\">%2</a></p><p id=hashtags>#%3</p>")
                .arg(esc(r.query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded)),
                     esc(r.query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded)),
                     esc(r.query.queryItemValue(QStringLiteral("hashtags"), QUrl::FullyDecoded)));
        return HttpResponse::html(page(QStringLiteral("Tweet"), body));
    });
    server.route(QStringLiteral("/allodra"), [](const HttpRequest &r) {
        // Other paths that reach this handler get the product's page.
        if (r.path == QLatin1String("/allodra/icon76.png"))
            return HttpResponse::png(icon());
        return HttpResponse::html(
            page(QStringLiteral("Allodra"), QStringLiteral("<h1>Allodra</h1><p>Protezione civile comunale.</p>")));
    });
    server.route(QStringLiteral("/__sandbox/social"), [this](const HttpRequest &r) { return control(r); }, {"GET", "POST"});
}

// Null when no SocialNetwork was created on this server.
SocialNetwork *SocialNetwork::of(HttpServer &server)
{
    return server.findChild<SocialNetwork *>(QString(), Qt::FindDirectChildrenOnly);
}

// Issued tokens stay valid and m_issued goes on counting, so a client that logged in earlier can
// still post. Both failure flags are switched off as well.
void SocialNetwork::clear()
{
    m_journal.clear();
    m_loginFails = false;
    m_feedFails = false;
}

// Nothing is remembered about a login in progress: all that confirm needs travels in the form's
// hidden fields.
HttpResponse SocialNetwork::dialog(const HttpRequest &request) const
{
    const QUrlQuery &q = request.query;
    const QUrl redirect(valueOf(q, "redirect_uri"), QUrl::StrictMode);
    // Only "token" is accepted, since confirm hands the token over directly in the redirect. A bad
    // redirect address gets an error page, as there is nowhere to send the browser back to.
    if (!knownRedirect(redirect) || valueOf(q, "response_type") != QLatin1String("token"))
        return HttpResponse::html(page(QStringLiteral("Errore"), QStringLiteral("<p>URL di reindirizzamento non valido.</p>")),
                                  400);
    QString hidden;
    for (const char *key : {"client_id", "redirect_uri", "scope", "state"})
        hidden += QStringLiteral("<input type=hidden name=%1 value=\"%2\">").arg(QLatin1String(key), esc(valueOf(q, key)));
    const QString field =
        QStringLiteral("display:block;width:100%;box-sizing:border-box;font-size:18px;padding:10px;margin:8px 0");
    // All place markers are filled in one pass, so "%4" may occur several times and the "100%"
    // inside the style is left alone. The email and password are posted too, but confirm reads
    // neither.
    const QString body =
        QStringLiteral(
            "<p>L'applicazione <b>Allodra</b> (%1) chiede di pubblicare per tuo conto (%2).</p>"
            "<form method=post action=\"/social/dialog/oauth/confirm\">%3"
            "<input id=email name=email value=\"cittadino@example.org\" style=\"%4\">"
            "<input id=pass name=pass type=password value=\"segreta\" style=\"%4\">"
            "<button id=accedi name=azione value=accedi style=\"%4;background:#1877f2;color:#fff;border:0\">Accedi</button>"
            "<button id=annulla name=azione value=annulla style=\"%4\">Annulla</button></form>")
            .arg(esc(valueOf(q, "client_id")), esc(valueOf(q, "scope")), hidden, field);
    return HttpResponse::html(page(QStringLiteral("Accedi"), body));
}

HttpResponse SocialNetwork::confirm(const HttpRequest &request)
{
    const QUrlQuery form = formOf(request);
    const QUrl redirect(valueOf(form, "redirect_uri"), QUrl::StrictMode);
    // Checked again because this POST can arrive without the dialog having been shown.
    if (!knownRedirect(redirect))
        return HttpResponse::html(page(QStringLiteral("Errore"), QStringLiteral("<p>URL di reindirizzamento non valido.</p>")),
                                  400);
    const QString state = valueOf(form, "state");
    // Any value of azione but "accedi", even a missing one, counts as a cancelled login.
    if (m_loginFails || valueOf(form, "azione") != QLatin1String("accedi")) {
        // As the network does: the error in the query, the state kept.
        const QByteArray error = "error=access_denied&error_reason=user_denied&state=" + QUrl::toPercentEncoding(state);
        // An address that already has a query, such as "/social/connect/?a=1", is continued with
        // '&', any other with '?'.
        return HttpResponse::redirect(redirect.toEncoded() + (redirect.hasQuery() ? '&' : '?') + error);
    }
    // The counter keeps two tokens apart even when they are issued in the same millisecond.
    const QString token = QStringLiteral("EAAB%1sandbox%2").arg(++m_issued).arg(QDateTime::currentMSecsSinceEpoch());
    // Stored before the redirect goes out, so feed knows the token by the time the client uses it.
    m_tokens.insert(token);
    // State is percent-encoded so that an '&' in it does not split the fragment. The lifetime is
    // only announced: nothing takes a token out of m_tokens.
    const QByteArray fragment =
        "access_token=" + QUrl::toPercentEncoding(token) + "&expires_in=5183999&state=" + QUrl::toPercentEncoding(state);
    return HttpResponse::redirect(redirect.toEncoded() + '#' + fragment);
}

HttpResponse SocialNetwork::feed(const HttpRequest &request)
{
    const QUrlQuery form = formOf(request);
    Post post;
    post.time = QDateTime::currentDateTimeUtc();
    const QString token = valueOf(form, "access_token");
    post.tokenValid = m_tokens.contains(token);
    // Parameters keep their order and repetitions. The token's key stays with an empty value,
    // which lets control write "valid" or "invalid" in its place.
    for (const auto &[key, value] : form.queryItems(QUrl::FullyDecoded))
        post.parameters.append({key, key == QLatin1String("access_token") ? QString() : value});
    post.created = post.tokenValid && !m_feedFails;
    // Recorded and signalled before the answer is chosen, so refused posts are seen too; the
    // created field tells them apart.
    m_journal.append(post);
    emit posted(post);
    // The token comes first: a bad one gets 400 even while the feed is set to fail.
    if (!post.tokenValid)
        return HttpResponse::json(R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})",
                                  400);
    if (m_feedFails)
        return HttpResponse::json(R"({"error":{"message":"An unexpected error has occurred.","type":"OAuthException","code":2}})",
                                  500);
    // The number is the journal's length, refused posts included: one refused post and then a good
    // one gives "1000_2".
    return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("id"), QStringLiteral("1000_%1").arg(m_journal.size())}})
                                  .toJson(QJsonDocument::Compact));
}

// GET lists the posts (the token as "valid" or not, never its value); POST {"login": "error"|"ok"},
// {"feed": "error"|"ok"} makes the dialog or the graph fail; {"clear": true} empties the journal.
HttpResponse SocialNetwork::control(const HttpRequest &request)
{
    if (request.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        // clear also resets both flags, so it has to run before they are read: {"clear": true,
        // "feed": "error"} leaves an empty journal and a failing feed.
        if (o.value(QLatin1String("clear")).toBool())
            clear();
        // A key that is absent leaves its flag as it was; any value other than "error" switches
        // the failure off.
        if (o.contains(QLatin1String("login")))
            m_loginFails = o.value(QLatin1String("login")).toString() == QLatin1String("error");
        if (o.contains(QLatin1String("feed")))
            m_feedFails = o.value(QLatin1String("feed")).toString() == QLatin1String("error");
        return HttpResponse::json("{\"ok\":true}");
    }
    QJsonArray list;
    for (const Post &p : std::as_const(m_journal)) {
        QJsonObject parameters;
        // A JSON object holds one value per key, so of a repeated parameter only the last is
        // listed, while journal() has them all.
        for (const auto &[key, value] : p.parameters)
            parameters.insert(key, key == QLatin1String("access_token") ? QJsonValue(p.tokenValid ? "valid" : "invalid") : value);
        list.append(QJsonObject{{QStringLiteral("parameters"), parameters},
                                {QStringLiteral("created"), p.created},
                                {QStringLiteral("time"), p.time.toString(Qt::ISODateWithMs)}});
    }
    return HttpResponse::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
