// allodra-check config: what the app reads from a layer configuration file, and what in it
// would silently fail.
#include "Command.h"

#include "core/Settings.h"
#include "domain/LayerConfiguration.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const char *Usage = "config [--settings FILE] FILE";

// In the insensitive mode name may come in any letter case. In the other mode it is compared as it
// stands with the field's upper-cased name, so the caller has to pass it in upper case already. A
// field "Cod_Area" is found by "COD_AREA" in both modes, but by "cod_area" only in the insensitive
// one.
bool listed(const ConfigLayer &layer, const QString &name, Qt::CaseSensitivity cs)
{
    for (const ConfigField &f : layer.fields) {
        if (cs == Qt::CaseInsensitive ? f.name.compare(name, Qt::CaseInsensitive) == 0 : f.name.toUpper() == name)
            return true;
    }
    return false;
}

// An element yields one message at most: the upper-case test comes first, and the field list is
// searched only for values that pass it, which is what the case-sensitive mode of listed() relies
// on. A layer with all set skips the search, but its values still have to be in upper case.
QStringList warningsFor(int position, const ConfigLayer &l)
{
    QStringList out;
    const QList<std::pair<const char *, QString>> matched = {{"idField", l.id},
                                                             {"codArea", l.codArea},
                                                             {"lat", l.lat},
                                                             {"long", l.longitude},
                                                             {"resourceType", l.type}};
    for (const auto &[element, value] : matched) {
        // An element left empty is not a mistake in the file, so it draws no warning.
        if (value.isEmpty())
            continue;
        if (value != value.toUpper())
            out.append(QStringLiteral("layer %1: %2 \"%3\" is not in upper case and never matches an attribute")
                           .arg(position)
                           .arg(QLatin1String(element), value));
        else if (!l.all && !listed(l, value, Qt::CaseSensitive))
            out.append(QStringLiteral("layer %1: %2 \"%3\" is not listed as a field and is never read")
                           .arg(position)
                           .arg(QLatin1String(element), value));
    }
    // The title is not held to the upper-case rule: "Nome" passes when the layer lists a field
    // "NOME".
    if (!l.title.isEmpty() && !l.all && !listed(l, l.title, Qt::CaseInsensitive))
        out.append(
            QStringLiteral("layer %1: titleField \"%2\" is not listed as a field and is never read").arg(position).arg(l.title));
    return out;
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    parser.addOption(settingsOption);
    // QCommandLineParser takes the first entry as the program's name and skips it, so without the
    // extra word the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("config")} + args))
        return Command::usageError(parser.errorText(), Usage);
    if (parser.positionalArguments().size() != 1)
        return Command::usageError(QStringLiteral("expected one FILE"), Usage);
    Settings settings;
    QString error;
    if (!Command::readSettings(parser, settingsOption, &settings, &error))
        return Command::jsonError(error);
    QFile file(parser.positionalArguments().first());
    if (!file.open(QIODevice::ReadOnly))
        return Command::jsonError(file.errorString());
    LayerConfiguration c;
    if (!LayerConfiguration::parse(file.readAll(), &c, &error))
        return Command::jsonError(error);
    // Has to run before the loop below, which copies the layers' values into the output as they
    // stand at that moment.
    c.fillServer(settings.mapServerUrl);
    QJsonArray layers;
    QStringList warnings;
    for (int i = 0; i < c.layers.size(); ++i) {
        const ConfigLayer &l = c.layers.at(i);
        layers.append(QJsonObject{{"position", i},
                                  {"url", l.url},
                                  {"proxy", l.proxy},
                                  {"outFields", QJsonArray::fromStringList(l.outFields())},
                                  {"expression", l.expression},
                                  {"title", l.title},
                                  {"id", l.id},
                                  {"codArea", l.codArea},
                                  {"type", l.type},
                                  {"lat", l.lat},
                                  {"long", l.longitude},
                                  {"all", l.all}});
        warnings += warningsFor(i, l);
    }
    // Positions 0 to 6 are expected: a file with five layers is warned about 5 and 6, one with
    // seven or more about none.
    for (int i = int(c.layers.size()); i < 7; ++i)
        warnings.append(QStringLiteral("no layer at position %1").arg(i));
    QJsonArray livelli;
    for (const LivelloAllerta &l : c.livelliAllerta) {
        livelli.append(QJsonObject{{"descrizione", l.descrizione}, {"codice", l.codice}, {"colore", l.colore}});
        quint32 rgb = 0;
        // Only the result of read() counts here. The output carries the colour as the text from
        // the file, and rgb just gives the call somewhere to write.
        if (!ConfigColour::read(l.colore, &rgb))
            warnings.append(QStringLiteral("livello \"%1\": colore \"%2\" is not a colour").arg(l.descrizione, l.colore));
    }
    Command::printJson(QJsonObject{{"urlWebService", c.urlWebService},
                                   {"layers", layers},
                                   {"livelli", livelli},
                                   {"warnings", QJsonArray::fromStringList(warnings)}});
    // Warnings do not make the command fail; they are part of a successful answer.
    return 0;
}

// Constructed with the program's static objects. run() has internal linkage, so this object is
// what makes it reachable from outside.
const Command::Registration registration("config", Usage, run);

} // namespace
