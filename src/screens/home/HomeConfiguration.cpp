/*
 * Reads the layer configuration and turns it into map layers, in two steps. prepare parses the
 * text and builds the layers aside in m_prepared; publish reports the outcome and makes them the
 * current list. prefetch can run the first step early, and load then only publishes; without it,
 * load does both.
 */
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

void HomeConfiguration::prefetch()
{
    // A second call does nothing until load has used up the first result. A parse error stays
    // silent here and is shown by publish.
    if (m_prefetched)
        return;
    m_prefetched = true;
    QFile file(configFilePath(m_settings.layerConfigFile));
    m_read = file.open(QIODevice::ReadOnly) ? prepare(file.readAll()) : Read::None;
    if (m_read != Read::Parsed)
        return;
    // The registration's connection opens while the layout builds, before any token can come.
    emit webServiceRead(m_kept.urlWebService);
    emit layersPrepared(m_prepared);
}

void HomeConfiguration::load()
{
    // Clearing the flag makes a later load read the file again, as publish leaves nothing
    // prepared.
    if (!std::exchange(m_prefetched, false)) {
        getListLayerConfig();
        return;
    }
    publish();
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
    m_read = prepare(text);
    publish();
}

HomeConfiguration::Read HomeConfiguration::prepare(const QByteArray &text)
{
    QString error;
    LayerConfiguration parsed;
    // A failed parse returns before m_kept and m_prepared are touched.
    if (!LayerConfiguration::parse(text, &parsed, &error)) {
        m_readError = error;
        return Read::Failed;
    }
    parsed.fillServer(m_settings.mapServerUrl);
    m_kept = parsed;
    // Each layer asks for its description as it is made.
    for (const LayerRecord &record : std::as_const(m_prepared))
        delete record.layer;
    // Only layers never published are deleted here; publish moves the others out of this list.
    m_prepared.clear();
    for (const ConfigLayer &layer : std::as_const(m_kept.layers)) {
        LayerRecord record;
        record.config = layer;
        record.layer = new MapServiceLayer(layer.url, layer.proxy, layer.outFields(), m_network, this);
        m_prepared.append(record);
    }
    return Read::Parsed;
}

void HomeConfiguration::publish()
{
    // Taking the outcome away means it is reported only once.
    const Read read = std::exchange(m_read, Read::None);
    if (read == Read::Failed) {
        m_frame.openAlert(QStringLiteral("config"), m_readError);
        return;
    }
    // An unreadable file leaves the list empty and the view loading, without a message.
    if (read == Read::None)
        return;
    // After a prefetch this signal comes a second time, so listeners must accept a repeat.
    emit webServiceRead(m_kept.urlWebService);
    emit alertLevelsRead(m_kept.livelliAllerta);
    for (const LayerRecord &record : std::as_const(m_configSearchLayer))
        delete record.layer;
    // Leaves m_prepared empty, so the next prepare cannot delete layers now in use.
    m_configSearchLayer = std::exchange(m_prepared, {});
    emit layersRead(m_configSearchLayer);
}
