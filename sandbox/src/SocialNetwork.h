#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class HttpServer;
struct HttpRequest;
struct HttpResponse;

// The social network's stand-in: the login dialog at "/social/dialog/oauth", which sends the
// browser back to the redirect address with "#access_token=...&state=..." (or an error), as the
// network does for mobile clients; the graph's "/graph/me/feed", which takes a post for a token
// it issued; the tweet-intent page "/tweet/intent/tweet" and the product's page and icon under
// "/allodra". Every post is kept in a journal, which "/__sandbox/social" lists.
class SocialNetwork : public QObject
{
    Q_OBJECT
public:
    struct Post
    {
        QList<std::pair<QString, QString>> parameters; // as received; the token itself is left out
        bool tokenValid = false;
        bool created = false;
        QDateTime time; // UTC
    };

    explicit SocialNetwork(HttpServer &server);
    static SocialNetwork *of(HttpServer &server);

    QList<Post> journal() const { return m_journal; }
    // The dialog refuses every login (as a user who cancels), or the graph every post.
    void setLoginFails(bool fails) { m_loginFails = fails; }
    void setFeedFails(bool fails) { m_feedFails = fails; }
    void clear();

signals:
    void posted(const SocialNetwork::Post &post);

private:
    HttpResponse dialog(const HttpRequest &request) const;
    HttpResponse confirm(const HttpRequest &request);
    HttpResponse feed(const HttpRequest &request);
    HttpResponse control(const HttpRequest &request);

    QSet<QString> m_tokens;
    QList<Post> m_journal;
    bool m_loginFails = false;
    bool m_feedFails = false;
    int m_issued = 0;
};
