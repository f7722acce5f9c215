#include "platform/QtReachability.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QtReachability::QtReachability(QNetworkAccessManager *network, int timeoutMs, QObject *parent)
    : Reachability(parent)
    , m_network(network)
    , m_timeoutMs(timeoutMs)
{
}

void QtReachability::check(const QUrl &probe)
{
    QNetworkRequest request(probe);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        emit checked(reply->error() == QNetworkReply::NoError && status >= 200 && status < 400);
    });
}
