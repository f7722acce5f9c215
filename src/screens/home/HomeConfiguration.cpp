#include "screens/home/HomeConfiguration.h"

#include "screens/home/HomeFrame.h"

#include <QFile>

HomeConfiguration::HomeConfiguration(HomeFrame &frame, const Settings &settings, QNetworkAccessManager *network, QObject *parent)
    : HomePart(frame, parent)
    , m_settings(settings)
    , m_network(network)
{
}

QString HomeConfiguration::configFilePath(const QString &setting)
{
    return setting.isEmpty() ? QStringLiteral(":/assets/ConfigSearchResource.xml") : setting;
}

void HomeConfiguration::getListLayerConfig()
{
    QFile file(configFilePath(m_settings.layerConfigFile));
    // An unreadable file leaves the list empty and the view loading, without a message.
    if (!file.open(QIODevice::ReadOnly))
        return;
    loadConfigFileData(file.readAll());
}

void HomeConfiguration::loadConfigFileData(const QByteArray &text)
{
    QString error;
    LayerConfiguration parsed;
    if (!LayerConfiguration::parse(text, &parsed, &error)) {
        m_frame.openAlert(QStringLiteral("config"), error);
        return;
    }
    parsed.fillServer(m_settings.mapServerUrl);
    m_kept = parsed;
    emit webServiceRead(parsed.urlWebService);
    emit alertLevelsRead(parsed.livelliAllerta);
    searchElement();
}

void HomeConfiguration::searchElement()
{
    qDeleteAll(findChildren<MapServiceLayer *>(Qt::FindDirectChildrenOnly));
    m_configSearchLayer.clear();
    for (const ConfigLayer &layer : std::as_const(m_kept.layers)) {
        LayerRecord record;
        record.config = layer;
        record.layer = new MapServiceLayer(layer.url, layer.proxy, layer.outFields(), m_network, this);
        m_configSearchLayer.append(record);
    }
    emit layersRead(m_configSearchLayer);
}
