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

    void load() { getListLayerConfig(); }
    void getListLayerConfig();
    void loadConfigFileData(const QByteArray &text);
    void searchElement();

    const QList<LayerRecord> &configSearchLayer() const { return m_configSearchLayer; }

    static QString configFilePath(const QString &setting);

signals:
    // In this order once the file is read; the records last, as they start the municipality query.
    void webServiceRead(const QString &webServiceUrl);
    void alertLevelsRead(const QList<LivelloAllerta> &levels);
    void layersRead(const QList<LayerRecord> &records);

private:
    Settings m_settings;
    QNetworkAccessManager *m_network;
    LayerConfiguration m_kept;
    QList<LayerRecord> m_configSearchLayer;
};
