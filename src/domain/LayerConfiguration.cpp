/*
 * Reads the layer configuration from XML into plain structs. load() opens the file and hands its
 * bytes to parse(), which checks the nesting, builds a document tree and has readLayer() turn each
 * layer element into a ConfigLayer; load() then fills in the map server's address. parse()
 * collects into a local value and assigns it last, so a failure leaves the caller's configuration
 * as it was.
 */
#include "domain/LayerConfiguration.h"

#include <QFile>

#include "tools/XmlNesting.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// Takes the first direct child of that name; a missing child gives a null element, whose text is
// empty, so optional entries need no check.
QString childText(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QLatin1String(name)).text();
}

// Every element of a tag below `root`, at any depth, in document order.
QList<QDomElement> descendants(const QDomElement &root, const char *tag)
{
    QList<QDomElement> out;
    const QDomNodeList nodes = root.elementsByTagName(QLatin1String(tag));
    out.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        out.append(nodes.at(i).toElement());
    return out;
}

ConfigLayer readLayer(const QDomElement &layer)
{
    ConfigLayer l;
    l.name = childText(layer, "name").trimmed();
    l.url = childText(layer, "url").trimmed();
    l.proxy = childText(layer, "proxy").trimmed();
    l.expression = childText(layer, "expression");
    l.title = childText(layer, "titleField");
    l.id = childText(layer, "idField");
    l.codArea = childText(layer, "codArea");
    l.type = childText(layer, "resourceType");
    l.lat = childText(layer, "lat");
    l.longitude = childText(layer, "long");
    const QDomElement fields = layer.firstChildElement(QStringLiteral("fields"));
    // Only the exact text "true" counts; a missing element or attribute, "TRUE" or "1" all give
    // false.
    l.all = fields.attribute(QStringLiteral("all")) == QLatin1String("true");
    // Entries of repeated sibling elements are joined into one list, in file order.
    for (QDomElement f = fields; !f.isNull(); f = f.nextSiblingElement(QStringLiteral("fields"))) {
        for (QDomElement e = f.firstChildElement(QStringLiteral("field")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("field"))) {
            // Tests for the attribute's presence, not its content: an entry with name="" is kept.
            if (!e.hasAttribute(QStringLiteral("name")))
                continue;
            l.fields.append({e.attribute(QStringLiteral("name")), e.attribute(QStringLiteral("alias")),
                             e.attribute(QStringLiteral("dateformat"))});
        }
    }
    return l;
}

} // namespace

QStringList ConfigLayer::outFields() const
{
    QStringList names;
    for (const ConfigField &f : fields)
        names.append(f.name);
    return names;
}

const ConfigField *ConfigLayer::field(const QString &name) const
{
    // The first of several entries with the same name wins. The pointer refers into the list, so
    // it holds only while the fields are left unchanged.
    for (const ConfigField &f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

bool LayerConfiguration::parse(const QByteArray &xml, LayerConfiguration *out, QString *error)
{
    // Comes before the document tree is built, so that text nested too deeply never reaches that
    // parser; a non-empty result is the reason for refusing.
    if (const QString deep = XmlNesting::tooDeep(xml); !deep.isEmpty()) {
        if (error)
            *error = deep;
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(xml, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1 (riga %2, colonna %3)").arg(message).arg(line).arg(column);
        return false;
    }
    const QDomElement root = doc.documentElement();
    LayerConfiguration c;
    c.urlWebService = childText(root, "urlWebService").trimmed();
    // Layers from several sibling groups share one list, so positions run on: after a first group
    // of three, the second group's first layer has index 3.
    for (QDomElement layers = root.firstChildElement(QStringLiteral("layers")); !layers.isNull();
         layers = layers.nextSiblingElement(QStringLiteral("layers"))) {
        for (const QDomElement &layer : descendants(layers, "layer"))
            c.layers.append(readLayer(layer));
    }
    for (const QDomElement &livello : descendants(root.firstChildElement(QStringLiteral("livelliAllerta")), "livello"))
        c.livelliAllerta.append({childText(livello, "descrizione"), childText(livello, "codice"), childText(livello, "colore")});
    *out = c;
    return true;
}

namespace ConfigColour {

bool read(const QString &text, quint32 *rgb)
{
    const QString t = text.trimmed();
    bool ok = false;
    // "0xFF0000" and "16711680" both give 0xFF0000. "0x1000000" parses but exceeds 24 bits and is
    // refused, as is empty text; on refusal *rgb keeps its value.
    const uint value = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toUInt(&ok, 16) : t.toUInt(&ok, 10);
    if (!ok || value > 0xFFFFFFu)
        return false;
    *rgb = value;
    return true;
}

} // namespace ConfigColour

QString LayerConfiguration::filePath(const QString &setting)
{
    return setting.isEmpty() ? QStringLiteral(":/assets/ConfigSearchResource.xml") : setting;
}

// Needs a non-null error, because a file that does not open writes to it directly, while parse()
// also accepts null.
bool LayerConfiguration::load(const QString &setting, const QUrl &mapServerUrl, LayerConfiguration *out, QString *error)
{
    QFile file(filePath(setting));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (!parse(file.readAll(), out, error))
        return false;
    out->fillServer(mapServerUrl);
    return true;
}
