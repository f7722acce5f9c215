#pragma once

#include "core/StoreKeys.h"
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QUrl>

#include <optional>

class Allodra;
class QNetworkAccessManager;
class Request;
class SharedStore;

// One request to the content server for a node by alias. It reports once: the decoded answer,
// or an error for a transport failure and for an answer that is not JSON.
class ContentRequest : public QObject
{
    Q_OBJECT
public:
    // Sends a GET for the JSON at url through network.
    ContentRequest(QNetworkAccessManager *network, const QUrl &url, QObject *parent);
    QUrl url() const { return m_url; }

signals:
    void httpRequestComplete(const QJsonValue &decodedRest);
    void httpRequestError();

private:
    void onFinished(const Request &request);

    QUrl m_url;
};

// What a content request needs: the road to the network and the server's base URL.
struct ContentServer
{
    QNetworkAccessManager *network = nullptr;
    QUrl baseUrl;
    // The content folder URL, which the server sends in an image field that holds no picture.
    QUrl folderUrl;

    static ContentServer of(Allodra &app);
};

namespace ContentClient {

// The store key beside "currentItemDecodedToRest" that names the alias its item answers.
inline const QString ItemAliasKey = StoreKeys::aliasItemDecodedToRest;

// "<base>/Nodaris/admin/call_rest/view?node_alias=<alias>&keyapp=allodra&jsonstar=<value>", both
// values percent-encoded so that the server reads them unchanged.
QUrl requestUrl(const QUrl &base, const QString &alias, const QString &jsonstar);

// Sends the request and returns at once; the request belongs to parent, and goes with it.
ContentRequest *callRestService(const ContentServer &server, const QString &alias, const QString &jsonstar, QObject *parent);

// The item that the gallery and the video list read, with the alias it was asked for.
void storeItem(SharedStore &store, const QJsonValue &decodedRest, const QString &alias);
// The stored item when it answers `alias`; null when another node's item, or none, is stored.
std::optional<QJsonObject> storedItemFor(const SharedStore &store, const QString &alias);

} // namespace ContentClient
