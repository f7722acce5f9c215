/*
 * Asks the content server for a node by alias and keeps the answer in a shared store.
 * callRestService builds the URL and creates a ContentRequest, which sends the GET, emits one
 * signal with the outcome and then deletes itself. storeItem and storedItemFor work as a pair: the
 * item and its alias are written together, and the alias is checked when the item is read back.
 */
#include "core/ContentClient.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/SharedStore.h"
#include "net/Request.h"
#include "net/UrlJoin.h"

#include <QJsonObject>

ContentRequest::ContentRequest(QNetworkAccessManager *network, const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
    RequestOptions options;
    options.decode = RequestOptions::Decode::Json;
    // The request goes with this object, so an answer never reaches a view that is gone.
    Request *request = Request::get(network, url, options, this);
    connect(request, &Request::finished, this, [this, request] { onFinished(*request); });
}

void ContentRequest::onFinished(const Request &request)
{
    // Deletion waits for the event loop, so the signals below are still emitted from a live
    // object; callers must not keep a plain pointer to it past the answer.
    deleteLater();
    if (!request.ok()) {
        emit httpRequestError();
        return;
    }
    emit httpRequestComplete(request.json());
}

ContentServer ContentServer::of(Allodra &app)
{
    return {app.network(), app.settings().contentServerUrl, app.settings().contentFolderUrl()};
}

namespace ContentClient {

QUrl requestUrl(const QUrl &base, const QString &alias, const QString &jsonstar)
{
    return Net::joinUrl(base, "/Nodaris/admin/call_rest/view?"
                                  + Net::encodedQuery({{QStringLiteral("node_alias"), alias},
                                                       {QStringLiteral("keyapp"), QStringLiteral("allodra")},
                                                       {QStringLiteral("jsonstar"), jsonstar}}));
}

ContentRequest *callRestService(const ContentServer &server, const QString &alias, const QString &jsonstar, QObject *parent)
{
    return new ContentRequest(server.network, requestUrl(server.baseUrl, alias, jsonstar), parent);
}

void storeItem(SharedStore &store, const QJsonValue &decodedRest, const QString &alias)
{
    // An answer that is no object becomes an empty object here, so storedItemFor later returns
    // that empty object for the alias, not nullopt.
    store.setValue(StoreKeys::currentItemDecodedToRest, decodedRest.toObject());
    store.setValue(ItemAliasKey, alias);
}

std::optional<QJsonObject> storedItemFor(const SharedStore &store, const QString &alias)
{
    const QString key = StoreKeys::currentItemDecodedToRest;
    if (!store.contains(key) || store.text(ItemAliasKey) != alias)
        return std::nullopt;
    return store.value(key).toJsonObject();
}

} // namespace ContentClient
