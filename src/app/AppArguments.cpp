/*
 * Turns the command line into an AppArguments and prepares a runtime folder for Qt. Reading takes
 * up to two passes over one set of options: the first only parses and needs no application object,
 * the second runs under a console application when the first gave no usable values. Both functions
 * have to run before the GUI application is created.
 */
#include "app/AppArguments.h"
#include "app/TextScale.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

struct Options
{
    QCommandLineOption settings{QStringLiteral("settings"), QStringLiteral("Settings file (JSON)."), QStringLiteral("file")};
    QCommandLineOption data{QStringLiteral("data-dir"), QStringLiteral("Where the app keeps its stores."), QStringLiteral("dir")};
    QCommandLineOption shot{QStringLiteral("screenshot"), QStringLiteral("Save the window to this PNG, then quit."),
                            QStringLiteral("file")};
    QCommandLineOption delay{QStringLiteral("screenshot-after"), QStringLiteral("Milliseconds before the screenshot."),
                             QStringLiteral("ms"), QStringLiteral("6000")};
    QCommandLineOption selfTest{QStringLiteral("self-test"), QStringLiteral("Visit every screen and fail on any QML warning.")};
    QCommandLineOption textScale{QStringLiteral("text-scale"),
                                 QStringLiteral("Text size against the layout (2 or 200%); the system's by default."),
                                 QStringLiteral("scale")};
};

// Both parsers are filled here, so the help text lists exactly what the first pass accepts.
void describe(QCommandLineParser &parser, const Options &o)
{
    parser.setApplicationDescription(QStringLiteral("Allodra, protezione civile"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({o.settings, o.data, o.shot, o.delay, o.selfTest, o.textScale});
}

} // namespace

int AppArguments::read(int argc, char *argv[], AppArguments *out)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const Options o;
    QCommandLineParser parser;
    describe(parser, o);
    bool delayOk = true;
    if (parser.parse(args) && !parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("version"))) {
        out->settingsFile = parser.value(o.settings);
        out->dataDir = parser.value(o.data);
        out->screenshot = parser.value(o.shot);
        // An absent option yields its default of 6000, so delayOk turns false only for a given
        // value that is no integer, such as abc.
        out->screenshotAfterMs = parser.value(o.delay).toInt(&delayOk);
        out->selfTest = parser.isSet(o.selfTest);
        if (parser.isSet(o.textScale))
            out->textScale = TextScale::parse(parser.value(o.textScale));
        // An empty textScale is fine when the option is absent and an error when it was given:
        // --text-scale 5 lies above 3, parses to nothing and falls through.
        if (delayOk && (out->textScale || !parser.isSet(o.textScale)))
            return -1;
    }
    // Help, version or an error: a console application prints them and exits.
    QCoreApplication console(argc, argv);
    QCommandLineParser printer;
    describe(printer, o);
    // process() ends the program itself for help, version and parse errors; what follows is
    // reached only for a refused delay or text scale.
    printer.process(console);
    if (!delayOk)
        std::fprintf(stderr, "allodra: --screenshot-after wants milliseconds\n");
    else
        std::fprintf(stderr, "allodra: --text-scale wants a number from %g to %g (or a percentage)\n", TextScale::Smallest,
                     TextScale::Largest);
    return 2;
}

void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString path = QDir::tempPath() + QStringLiteral("/allodra-runtime-") + QString::number(geteuid());
    QDir().mkpath(path);
    // mkpath() also succeeds on a folder that was already there, so owner and kind are checked
    // afterwards. isDir() follows links, hence the separate link test.
    const QFileInfo info(path);
    // Someone else's folder under that name is not ours to use: leave Qt to warn.
    if (!info.isDir() || info.isSymLink() || info.ownerId() != geteuid())
        return;
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}
