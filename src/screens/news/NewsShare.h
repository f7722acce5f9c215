#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class Allodra;
class MessageBox;

// The news's shares: a post on the social network (through its login page when no login is
// current) with its result box, a tweet through a short link, and the clipboard.
class NewsShare : public QObject
{
    Q_OBJECT
public:
    explicit NewsShare(QObject *parent = nullptr);

    void setApp(Allodra *app) { m_app = app; }
    // "Facebook!!": the result of a post.
    MessageBox *resultBox() const { return m_resultBox; }
    // The social network's login page while the user logs in; empty otherwise.
    QUrl loginPageUrl() const { return m_loginPage; }

    // Posts `text` for the municipality `comune`, after a login when none is current.
    void shareOnFacebook(const QString &comune, const QString &text);
    // Each address the login page shows.
    void loginPageLocation(const QUrl &url);
    // The user left the login page: it closes, and a later redirect is not trusted.
    void closeLogin();
    // Shortens `longUrl` with a keyword of this moment, then opens the tweet page for `title`;
    // `shortened` hears the short link first. Nothing opens when the shortening fails.
    void tweet(const QString &title, const QUrl &longUrl, std::function<void(const QString &)> shortened);
    // False where there is no clipboard (no graphical application).
    static bool copy(const QString &text);

signals:
    void loginPageChanged();

private:
    void loginFinished(bool success);
    void postMessage();
    void showResult(bool created);
    void releaseLoginPage();

    QPointer<Allodra> m_app;
    MessageBox *m_resultBox;
    QUrl m_loginPage;
    QString m_comune;
    QString m_text;
    QMetaObject::Connection m_login;
};
