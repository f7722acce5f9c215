#include "core/ContentClient.h"

#include "core/Allodra.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

ContentRequest::ContentRequest(QNetworkReply *reply, QObject *parent)
    : QObject(parent)
    , m_url(reply->request().url())
{
    // The reply goes with the request, so an answer never reaches a view that is gone.
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

bool ContentRequest::decode(const QByteArray &body, QJsonValue *decoded)
{
    // Wrapped in an array so that a bare value such as null decodes too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return false;
    *decoded = document.array().first();
    return true;
}

void ContentRequest::onFinished(QNetworkReply *reply)
{
    deleteLater();
    QJsonValue decoded;
    if (reply->error() != QNetworkReply::NoError || !decode(reply->readAll(), &decoded)) {
        emit httpRequestError();
        return;
    }
    emit httpRequestComplete(decoded);
}

namespace ContentClient {

QUrl requestUrl(const QUrl &base, const QString &alias, const QString &jsonstar)
{
    QByteArray url = base.toEncoded();
    while (url.endsWith('/'))
        url.chop(1);
    url += "/Nodaris/admin/call_rest/view?node_alias=" + QUrl::toPercentEncoding(alias)
           + "&keyapp=allodra&jsonstar=" + QUrl::toPercentEncoding(jsonstar);
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

ContentRequest *callRestService(Allodra &app, const QString &alias, const QString &jsonstar, QObject *parent)
{
    QNetworkRequest request(requestUrl(app.settings().contentServerUrl, alias, jsonstar));
    return new ContentRequest(app.network()->get(request), parent);
}

void storeItem(SharedStore &store, const QJsonValue &decodedRest)
{
    store.setValue(QStringLiteral("currentItemDecodedToRest"), decodedRest.toObject());
}

} // namespace ContentClient
