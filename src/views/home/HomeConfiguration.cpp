/*
 * Loads the layer configuration and turns it into map service layers. The steps run in a chain:
 * read the file, parse it, hand the service address and alert levels to the view, build one record
 * per layer, then start the municipality query. A read or parse failure stops the chain there.
 */
#include "views/home/HomeConfiguration.h"

#include "core/Allodra.h"
#include "views/BasicMapHomeView.h"
#include "views/home/HomeMunicipalities.h"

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
    // Parsing goes into a local object, so a bad file leaves the configuration and layers already
    // in use untouched.
    if (!LayerConfiguration::parse(text, &parsed, &error)) {
        m_view.openAlert(QStringLiteral("config"), error);
        return;
    }
    parsed.fillServer(app().settings().mapServerUrl);
    m_kept = parsed;
    m_view.webServiceUrl = parsed.urlWebService;
    m_view.arrLivelliAllerta = parsed.livelliAllerta;
    searchElement();
}

void HomeConfiguration::searchElement()
{
    // Layers of an earlier run are children of this object and are deleted here; the list is
    // cleared right after because its records still point to them.
    qDeleteAll(findChildren<MapServiceLayer *>(Qt::FindDirectChildrenOnly));
    m_configSearchLayer.clear();
    for (const ConfigLayer &layer : std::as_const(m_kept.layers)) {
        LayerRecord record;
        record.config = layer;
        record.layer = new MapServiceLayer(layer.url, layer.proxy, layer.outFields(), app().network(), this);
        m_configSearchLayer.append(record);
    }
    QString error;
    if (!m_view.municipalities().queryFeaturesComuni(&error))
        m_view.openAlert(QStringLiteral("config"), error);
}

const LayerRecord *HomeConfiguration::record(int position) const
{
    if (position < 0 || position >= m_configSearchLayer.size())
        return nullptr;
    // The pointer leads into the list, so it must not be kept across searchElement().
    return &m_configSearchLayer.at(position);
}
