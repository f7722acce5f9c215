// The local backend: serves every outside service of the app on 127.0.0.1.
#include "SandboxServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Allodra sandbox backend"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."), QStringLiteral("port"),
                                        QStringLiteral("18080"));
    const QCommandLineOption pushOption(QStringLiteral("push-port"), QStringLiteral("Push service (WebSocket) port."),
                                        QStringLiteral("port"), QStringLiteral("18081"));
    const QCommandLineOption nmeaOption(QStringLiteral("nmea-port"), QStringLiteral("NMEA source port."), QStringLiteral("port"),
                                        QStringLiteral("18082"));
    parser.addOptions({portOption, pushOption, nmeaOption});
    parser.process(app);

    SandboxServer server;
    if (!server.listen(quint16(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "allodra-sandbox: cannot listen on port %s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    if (!server.listenServices(quint16(parser.value(pushOption).toUInt()), quint16(parser.value(nmeaOption).toUInt()))) {
        std::fprintf(stderr, "allodra-sandbox: cannot listen on the push or NMEA port\n");
        return 1;
    }
    std::printf("allodra-sandbox: listening on %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
