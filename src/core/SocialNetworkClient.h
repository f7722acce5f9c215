#pragma once

#include "net/UrlJoin.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <functional>

class Allodra;
class Clock;
class QNetworkAccessManager;

// The app's client of the social network: a login through the network's own dialog page, which
// sends the access token back to our redirect address, and posts to the graph with that token.
// The token lives in this object only, for the run: it is never stored, logged or shown.
class SocialNetworkClient : public QObject
{
    Q_OBJECT
public:
    struct Endpoints
    {
        QUrl loginHost;   // "<host>/dialog/oauth"
        QUrl redirectUri; // ours: only a redirect here ends a login
        QUrl graphHost;
    };

    SocialNetworkClient(QNetworkAccessManager *network, const Endpoints &endpoints, const Clock &clock,
                        QObject *parent = nullptr);
    // The one client of the application, made at first use, so a login serves every later view.
    static SocialNetworkClient &of(Allodra &app);

    // Readies the client for this application id; true when a login of it is current.
    bool init(const QString &appId);
    bool loggedIn() const;

    // The dialog page asking for the permission. A new login replaces one in progress.
    QUrl login(const QString &permission);
    // Each address the login page shows. True when it is our redirect, which ends the login:
    // loginFinished follows, with success only for a token of the login in progress.
    bool handleLoginLocation(const QUrl &url);
    // The user left the login page: a later redirect is not trusted.
    void cancelLogin();
    bool loginInProgress() const { return !m_state.isEmpty(); }

    // POSTs the parameters and the current token to the graph path; done(true) when the graph
    // answered with the new post's id. Nothing is sent without a login. The answer goes with
    // context.
    void postMessage(const QString &graphPath, const Net::QueryItems &parameters, QObject *context,
                     const std::function<void(bool)> &done);

signals:
    void loginFinished(bool success);

private:
    bool isOurRedirect(const QUrl &url) const;

    QNetworkAccessManager *m_network;
    Endpoints m_endpoints;
    const Clock &m_clock;
    QString m_appId;
    QString m_state; // of the login in progress
    QString m_token;
    QDateTime m_expires; // null: no expiry given
};
