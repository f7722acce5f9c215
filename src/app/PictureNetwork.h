#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network of the QML engine (pictures, web pages fetched from QML). Qt Quick asks for its
// pictures pipelined on one connection, so a single slow photo would hold every thumbnail
// queued behind it; here each request waits for a free connection of its own instead.
class PictureNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
