#pragma once

#include "screens/home/HomePart.h"

#include <QtQml/qqmlregistration.h>

#include <QJsonValue>
#include <QPointer>

class ContentRequest;

// The content request sent at start-up for a stored municipality.
class HomeStartupContent : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    using HomePart::HomePart;
    // The stored municipality's content node, for its weather-forecast link.
    void request(const QString &id, const QString &name);

    QJsonValue decodedRest;

signals:
    void weatherLinkRead(const QString &link);
    void contentReceived();

private:
    void httpRequestComplete(const QJsonValue &decoded);

    QPointer<ContentRequest> requestor;
};
