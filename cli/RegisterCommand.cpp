// allodra-check register: the app's registration call, made with the app's own SOAP client
// against the service the layer configuration names.
#include "Command.h"

#include "core/DeviceRegistration.h"
#include "core/Settings.h"
#include "domain/LayerConfiguration.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <cstdio>

namespace {

const char *Usage = "register --config FILE --token TEXT --municipality NAME [--update] [--settings FILE]";

// Both outcomes start from this object, so the output shows the operation and its arguments
// whether the service accepted the call or not.
QJsonObject report(const DeviceRegistration::Call &call)
{
    return {{QStringLiteral("operation"), call.operation},
            {QStringLiteral("arguments"), QJsonArray::fromStringList(call.arguments)}};
}

// Takes the report by value and adds the error to its own copy. The returned 1 is what the failure
// handler in run() stores as the exit code.
int failed(QJsonObject out, const QString &text)
{
    out.insert(QStringLiteral("error"),
               QJsonObject{{QStringLiteral("title"), DeviceRegistration::boxTitle()}, {QStringLiteral("text"), text}});
    Command::printJson(out);
    return 1;
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption config(QStringLiteral("config"), QString(), QStringLiteral("file"));
    const QCommandLineOption token(QStringLiteral("token"), QString(), QStringLiteral("text"));
    const QCommandLineOption municipality(QStringLiteral("municipality"), QString(), QStringLiteral("name"));
    const QCommandLineOption update(QStringLiteral("update"));
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    parser.addOptions({config, token, municipality, update, settingsFile});
    if (!parser.parse(QStringList{QStringLiteral("register")} + args))
        return Command::usageError(parser.errorText(), Usage);
    if (!parser.positionalArguments().isEmpty())
        return Command::usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()), Usage);
    for (const QCommandLineOption &o : {config, token, municipality}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }

    // Built once, so the call that is sent and the one that is reported carry the same arguments,
    // including anything derived from the current time.
    const DeviceRegistration::Call call = DeviceRegistration::callFor(parser.isSet(update), parser.value(token),
                                                                      parser.value(municipality), QDateTime::currentDateTime());
    QFile file(parser.value(config));
    LayerConfiguration configuration;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !LayerConfiguration::parse(file.readAll(), &configuration, &error)) {
        // If the file did not open, parse() was not run and error is still empty, so the file's
        // own error text is printed; otherwise the parser's message is.
        std::fprintf(stderr, "allodra-check: cannot read %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(error.isEmpty() ? file.errorString() : error));
        return 1;
    }

    // The configuration names the registration service relative to the settings' map server.
    Settings settings;
    if (!Command::readSettings(parser, settingsFile, &settings, &error)) {
        std::fprintf(stderr, "allodra-check: %s\n", qPrintable(error));
        return 1;
    }
    // Has to come before urlWebService is read for start() below, so that the address used is the
    // completed one.
    configuration.fillServer(settings.mapServerUrl);

    // Declared before the registration that holds a pointer to it: locals are destroyed in reverse
    // order, so the network object outlives its user.
    QNetworkAccessManager network;
    DeviceRegistration registration(&network);
    QEventLoop loop;
    int code = 0;
    bool finished = false;
    // The handlers capture run()'s locals by reference. That holds because they run inside start()
    // or the loop, both of which end before run() returns.
    QObject::connect(&registration, &DeviceRegistration::succeeded, &loop, [&] {
        QJsonObject out = report(call);
        out.insert(QStringLiteral("result"), QStringLiteral("ok"));
        Command::printJson(out);
        finished = true;
        loop.quit();
    });
    // The two texts part ways here: detail goes to stderr for the operator, text into the JSON on
    // stdout. The signal's first argument is ignored, as failed() asks boxTitle() itself.
    QObject::connect(&registration, &DeviceRegistration::failed, &loop,
                     [&](const QString &, const QString &text, const QString &detail) {
                         std::fprintf(stderr, "allodra-check: %s\n", qPrintable(detail));
                         code = failed(report(call), text);
                         finished = true;
                         loop.quit();
                     });
    registration.start(QUrl(configuration.urlWebService), call);
    // An outcome may be signalled from within start(). quit() on a loop that is not yet running
    // has no effect, so entering exec() afterwards would wait for a signal that has already
    // passed; the flag prevents that.
    if (!finished)
        loop.exec();
    return code;
}

const Command::Registration registration("register", Usage, run);

} // namespace
