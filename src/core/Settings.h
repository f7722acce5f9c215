#pragma once

#include <QString>
#include <QUrl>

// Every endpoint and account value of a deployment, read from one JSON settings file at start.
// The defaults point at the local sandbox. Keys and secrets are never logged or shown.
struct Settings
{
    QUrl mapServerUrl;     // base of the map server; the alert feed hangs below it
    QUrl contentServerUrl; // content server base; the content folder is "<base>/Nodaris/"
    QUrl routeSiteUrl;     // directions site, path "/maps"
    QUrl probeUrl;         // connectivity probe page
    QUrl videoImageHost;   // video thumbnails
    QUrl videoWebHost;     // video embed and watch pages
    QUrl tweetIntentHost;  // "/intent/tweet"
    QUrl productWebSite;
    QUrl productIconUrl;    // 76 x 76 icon
    QUrl socialGraphHost;   // social network graph API
    QUrl socialLoginHost;   // social network login dialog, "/dialog/oauth"
    QUrl socialRedirectUri; // where the login dialog sends the access token back to
    QUrl shortenerHost;     // URL shortener API
    QUrl pushServiceUrl;    // push service, a WebSocket (ws:// or wss://)
    QString nmeaSource;     // "socket://host:port" of an NMEA receiver; empty: the system's location source
    QString socialAppId;    // 15 digits
    QString shortenerLogin;
    QString shortenerApiKey;      // secret
    QString emergencyNumber;      // "+" and twelve digits
    QString layerConfigFile;      // the layer configuration; empty: the one among the app's assets
    int requestTimeoutMs = 20000; // a request without a byte for this long has failed
    int probeTimeoutMs = 10000;   // the connectivity probe, likewise

    static Settings defaults(int sandboxPort = DefaultSandboxPort);
    // Missing keys keep their default; a file that cannot be read or parsed is an error.
    static Settings fromFile(const QString &path, QString *error);
    static Settings fromJson(const QByteArray &json, QString *error);

    QUrl contentFolderUrl() const;

    static constexpr int DefaultSandboxPort = 18080;
    static constexpr int DefaultSandboxPushPort = 18081;
    static constexpr int DefaultSandboxNmeaPort = 18082; // named by settings/example.json, not a default
};
