/*
 * Builds the settings in layers: fromFile reads the bytes, and fromJson starts from defaults() and
 * overwrites the fields whose keys the JSON object holds. A file that cannot be read or parsed
 * still yields the full defaults, so the error text is the only sign of failure. That text is not
 * touched on success, so the caller should pass in an empty string.
 */
#include "core/Settings.h"

#include "net/UrlJoin.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

Settings Settings::defaults(int port)
{
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    Settings s;
    s.mapServerUrl = QUrl(base + QStringLiteral("/arcgis"));
    s.contentServerUrl = QUrl(base);
    s.routeSiteUrl = QUrl(base + QStringLiteral("/route"));
    s.probeUrl = QUrl(base + QStringLiteral("/probe.html"));
    s.videoImageHost = QUrl(base + QStringLiteral("/video-img"));
    s.videoWebHost = QUrl(base + QStringLiteral("/video"));
    s.tweetIntentHost = QUrl(base + QStringLiteral("/tweet"));
    s.productWebSite = QUrl(base + QStringLiteral("/allodra"));
    s.productIconUrl = QUrl(base + QStringLiteral("/allodra/icon76.png"));
    s.socialGraphHost = QUrl(base + QStringLiteral("/graph"));
    s.socialLoginHost = QUrl(base + QStringLiteral("/social"));
    s.socialRedirectUri = QUrl(base + QStringLiteral("/social/connect/login_success.html"));
    s.shortenerHost = QUrl(base + QStringLiteral("/shortener"));
    // The port argument moves only the HTTP endpoints: defaults(9000) puts the map server on port
    // 9000 and leaves the push service on 18081.
    s.pushServiceUrl = QUrl(QStringLiteral("ws://127.0.0.1:%1/push").arg(DefaultSandboxPushPort));
    s.socialAppId = QStringLiteral("123456789012345");
    s.shortenerLogin = QStringLiteral("allodra");
    s.shortenerApiKey = QStringLiteral("R_0123456789abcdef0123456789abcdef");
    s.emergencyNumber = QStringLiteral("+390000000000");
    // The time limits, the layer file and the NMEA source keep the values set in the struct.
    return s;
}

Settings Settings::fromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return defaults();
    }
    return fromJson(file.readAll(), error);
}

Settings Settings::fromJson(const QByteArray &json, QString *error)
{
    Settings s = defaults();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // An array such as [1] parses without an error but is no object, so it needs a message of its
    // own; broken text brings the parser's message.
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("settings must be a JSON object");
        return s;
    }
    const QJsonObject o = doc.object();
    // A key that is present counts even when its value is not text: toString() then gives an empty
    // string, which replaces the default with an empty URL.
    const auto url = [&](const char *key, QUrl &field) {
        if (o.contains(QLatin1String(key)))
            field = QUrl(o.value(QLatin1String(key)).toString());
    };
    const auto text = [&](const char *key, QString &field) {
        if (o.contains(QLatin1String(key)))
            field = o.value(QLatin1String(key)).toString();
    };
    url("mapServerUrl", s.mapServerUrl);
    url("contentServerUrl", s.contentServerUrl);
    url("routeSiteUrl", s.routeSiteUrl);
    url("probeUrl", s.probeUrl);
    url("videoImageHost", s.videoImageHost);
    url("videoWebHost", s.videoWebHost);
    url("tweetIntentHost", s.tweetIntentHost);
    url("productWebSite", s.productWebSite);
    url("productIconUrl", s.productIconUrl);
    url("socialGraphHost", s.socialGraphHost);
    url("socialLoginHost", s.socialLoginHost);
    url("socialRedirectUri", s.socialRedirectUri);
    url("shortenerHost", s.shortenerHost);
    url("pushServiceUrl", s.pushServiceUrl);
    text("socialAppId", s.socialAppId);
    text("shortenerLogin", s.shortenerLogin);
    text("shortenerApiKey", s.shortenerApiKey);
    text("emergencyNumber", s.emergencyNumber);
    text("layerConfigFile", s.layerConfigFile);
    text("nmeaSource", s.nmeaSource);
    // Whole milliseconds above zero; anything else keeps the default.
    const auto milliseconds = [&](const char *key, int &field) {
        const QJsonValue v = o.value(QLatin1String(key));
        // 1500 is taken, while 0, 1.5, the text "1500" and anything above 3600000, one hour, leave
        // the field alone. A missing key reads as undefined, which is no number either.
        if (v.isDouble() && v.toDouble() >= 1 && v.toDouble() <= 3600000 && v.toDouble() == std::floor(v.toDouble()))
            field = v.toInt();
    };
    milliseconds("requestTimeoutMs", s.requestTimeoutMs);
    milliseconds("probeTimeoutMs", s.probeTimeoutMs);
    return s;
}

QUrl Settings::contentFolderUrl() const
{
    return Net::joinUrl(contentServerUrl, "/Nodaris/");
}
