#pragma once

#include "core/ContentClient.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QJsonValue>
#include <QPointer>

// The content request sent at start-up for a stored municipality.
class HomeStartupContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    HomeStartupContent(const ContentServer &server, QObject *parent);
    // The stored municipality's content node, for its weather-forecast link.
    void request(const QString &id, const QString &name);

    QJsonValue decodedRest;

signals:
    void weatherLinkRead(const QString &link);
    void contentReceived();

private:
    void httpRequestComplete(const QJsonValue &decoded);

    ContentServer m_server;
    QPointer<ContentRequest> requestor;
};
