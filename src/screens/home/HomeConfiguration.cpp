#include "screens/home/HomeConfiguration.h"

#include "core/Allodra.h"
#include "screens/home/HomeFrame.h"

#include <QFile>

QString HomeConfiguration::configFilePath(const QString &setting)
{
    return setting.isEmpty() ? QStringLiteral(":/assets/ConfigSearchResource.xml") : setting;
}

void HomeConfiguration::getListLayerConfig()
{
    QFile file(configFilePath(app().settings().layerConfigFile));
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
    parsed.fillServer(app().settings().mapServerUrl);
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
        record.layer = new MapServiceLayer(layer.url, layer.proxy, layer.outFields(), app().network(), this);
        m_configSearchLayer.append(record);
    }
    emit layersRead(m_configSearchLayer);
}
