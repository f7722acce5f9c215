// The local backend: serves every outside service of the app on 127.0.0.1.
#include "NmeaSource.h"
#include "PushService.h"
#include "SandboxServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

// Reads the options, sets the faults, opens the ports, prints the addresses and then runs the
// event loop. It returns 2 for a bad --port or --fault and 1 when a port cannot be opened.
int main(int argc, char *argv[])
{
    // The guide pictures paint text, which needs the font database of a GUI application; the
    // offscreen platform gives one without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable has to be set before it.
    // A value set by the caller is kept.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Allodra sandbox backend"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1; 0 takes a free one."),
                                        QStringLiteral("port"), QStringLiteral("18080"));
    parser.addOption(portOption);
    const QCommandLineOption faultOption(QStringLiteral("fault"),
                                         QStringLiteral(
                                             "A fault set from the start, as POSTed to /__sandbox/fault (repeatable)."),
                                         QStringLiteral("json"));
    parser.addOption(faultOption);
    const QCommandLineOption pushOption(QStringLiteral("push-port"),
                                        QStringLiteral("Push service (WebSocket) port; 0 takes a free one."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption nmeaOption(QStringLiteral("nmea-port"), QStringLiteral("NMEA source port; 0 takes a free one."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOptions({pushOption, nmeaOption});
    // Ends the program by itself after --help or an unknown option.
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is checked before the cast to quint16, which would turn 65536 into 0 and so ask
    // for any free port.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "allodra-sandbox: --port wants a number from 0 (any free port) to 65535\n");
        return 2;
    }
    // Declared after app, so it is destroyed before it.
    SandboxServer server;
    // Set before the server listens, so that the very first request already meets them. One that
    // is refused stops the start.
    for (const QString &fault : parser.values(faultOption)) {
        if (!server.setFaultFromJson(fault.toUtf8())) {
            std::fprintf(stderr, "allodra-sandbox: --fault wants {\"path\": \"/...\", \"kind\": ...}, not %s\n",
                         qPrintable(fault));
            return 2;
        }
    }
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "allodra-sandbox: cannot listen on port %u: %s\n", port, qPrintable(server.errorString()));
        return 1;
    }
    // Has to come before the lines that print the addresses of the two services.
    if (!server.listenServices(quint16(parser.value(pushOption).toUInt()), quint16(parser.value(nmeaOption).toUInt()))) {
        std::fprintf(stderr, "allodra-sandbox: cannot listen on the push or NMEA port\n");
        return 1;
    }
    // Printed before the listening line, which scripts wait for.
    std::printf("allodra-sandbox: push service on %s\n", qPrintable(PushService::of(server)->url()));
    std::printf("allodra-sandbox: NMEA source on %s\n", qPrintable(NmeaSource::of(server)->source()));
    std::printf("allodra-sandbox: listening on %s\n", qPrintable(server.baseUrl()));
    // Output to a pipe is buffered, and the event loop below does not return while the server
    // runs; without the flush a waiting script would not see the lines.
    std::fflush(stdout);
    return app.exec();
}
