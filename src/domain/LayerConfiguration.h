#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// One `field` entry of a layer: an attribute to read, with its optional caption and date pattern.
struct ConfigField
{
    QString name;
    QString alias;
    QString dateformat; // non-empty marks a date attribute
};

// One `layer` entry of the configuration file, by its position in the file.
struct ConfigLayer
{
    QString name;
    QString url;
    QString proxy;
    QList<ConfigField> fields; // entries without a name are left out
    bool all = false;          // the first `fields` element has all="true"
    QString expression;
    QString title; // titleField
    QString id;    // idField
    QString codArea;
    QString type; // resourceType
    QString lat;
    QString longitude; // `long`

    // The names of the fields, in file order: what a query asks the map service for.
    QStringList outFields() const;
    // The field entry for an attribute name, exact case; null when not configured.
    const ConfigField *field(const QString &name) const;
};

// One `livello` of the alert levels, texts as written.
struct LivelloAllerta
{
    QString descrizione;
    QString codice;
    QString colore;
};

// The layer configuration: map layers by position, registration service and alert levels.
struct LayerConfiguration
{
    QString urlWebService;
    QList<ConfigLayer> layers;
    QList<LivelloAllerta> livelliAllerta;

    // False with the parser's description in *error when the text is not well-formed XML.
    static bool parse(const QByteArray &xml, LayerConfiguration *out, QString *error);

    // Names the settings' map server in the server URLs (layers, proxies, registration service):
    // "${mapServerUrl}" becomes the map server URL, "${mapServerOrigin}" its scheme, host and port.
    void fillServer(const QUrl &mapServerUrl);

    // The file the settings name, or the one among the app's assets when they name none.
    static QString filePath(const QString &setting);
    // Reads, parses and fills that file; false with the reason in *error.
    static bool load(const QString &setting, const QUrl &mapServerUrl, LayerConfiguration *out, QString *error);
};

// A colour written as "0x" and six hexadecimal digits, or as the decimal RGB number.
namespace ConfigColour {
bool read(const QString &text, quint32 *rgb);
}
