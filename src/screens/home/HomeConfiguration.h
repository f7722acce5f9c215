#pragma once

#include "core/Settings.h"
#include "screens/home/HomePart.h"

#include "domain/LayerConfiguration.h"
#include "domain/LayerRecord.h"
#include <QtQml/qqmlregistration.h>

#include <QList>

class QNetworkAccessManager;

// The layer configuration file behind the map: the layer records by position, the
// registration service address and the alert levels.
class HomeConfiguration : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    // The settings name the file (the assets' one when empty) and the map server its layers use.
    HomeConfiguration(HomeFrame &frame, const Settings &settings, QNetworkAccessManager *network, QObject *parent);

    // Reads the file and sends the layer descriptions' requests, telling no one yet: the
    // answers can then come while the view is still being built.
    void prefetch();
    // Tells the other parts what the file holds (reading it first when not prefetched).
    void load();
    void getListLayerConfig();
    void loadConfigFileData(const QByteArray &text);

    const QList<LayerRecord> &configSearchLayer() const { return m_configSearchLayer; }
    // The registration service the file names; empty until it is read.
    QString urlWebService() const { return m_kept.urlWebService; }

    static QString configFilePath(const QString &setting);

signals:
    // The records made by prefetch(), their descriptions on the way; layersRead follows.
    void layersPrepared(const QList<LayerRecord> &records);
    // In this order once the file is read; the records last, as they start the municipality query.
    void webServiceRead(const QString &webServiceUrl);
    void alertLevelsRead(const QList<LivelloAllerta> &levels);
    void layersRead(const QList<LayerRecord> &records);

private:
    enum class Read { None, Parsed, Failed };
    Read prepare(const QByteArray &text);
    void publish();

    Settings m_settings;
    QNetworkAccessManager *m_network;
    LayerConfiguration m_kept;
    QList<LayerRecord> m_configSearchLayer;
    bool m_prefetched = false;
    Read m_read = Read::None;
    QString m_readError;
    QList<LayerRecord> m_prepared;
};
