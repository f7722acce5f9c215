#pragma once

#include "views/home/HomePart.h"
#include "domain/LayerRecord.h"

#include <QList>

// The layer configuration file behind the map: the layer records by position, the
// registration service address and the alert levels.
class HomeConfiguration : public HomePart
{
    Q_OBJECT
public:
    using HomePart::HomePart;

    // Reads the layer configuration; once read it chains into the municipality query.
    void load() { getListLayerConfig(); }
    void getListLayerConfig();
    void loadConfigFileData(const QByteArray &text);
    void searchElement();

    const QList<LayerRecord> &configSearchLayer() const { return m_configSearchLayer; }
    // The record at a position, or null when the file has no layer there.
    const LayerRecord *record(int position) const;

    static QString configFilePath(const QString &setting);

private:
    LayerConfiguration m_kept;
    QList<LayerRecord> m_configSearchLayer;
};
