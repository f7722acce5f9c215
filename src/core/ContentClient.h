#pragma once

#include <QJsonValue>
#include <QObject>
#include <QUrl>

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

namespace ContentClient {

// "<base>/Nodaris/admin/call_rest/view?node_alias=<alias>&keyapp=allodra&jsonstar=<value>", both
// values percent-encoded so that the server reads them unchanged.
QUrl requestUrl(const QUrl &base, const QString &alias, const QString &jsonstar);

// Sends the request and returns at once; the request belongs to parent, and goes with it.
ContentRequest *callRestService(Allodra &app, const QString &alias, const QString &jsonstar, QObject *parent);

// The item that the gallery and the video list read.
void storeItem(SharedStore &store, const QJsonValue &decodedRest);

} // namespace ContentClient
