/*
 * Turns off HTTP pipelining for the QML engine's requests: the factory hands out a manager that
 * changes this one attribute and leaves the rest to its base class.
 */
#include "app/PictureNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

class UnpipelinedNetwork : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        // The request arrives const, so the attribute is set on a copy.
        QNetworkRequest unpipelined(request);
        unpipelined.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
        return QNetworkAccessManager::createRequest(op, unpipelined, data);
    }
};

} // namespace

// Called on the picture loader's thread too: it keeps no state.
QNetworkAccessManager *PictureNetworkFactory::create(QObject *parent)
{
    return new UnpipelinedNetwork(parent);
}
