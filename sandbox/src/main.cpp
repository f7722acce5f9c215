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
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1; 0 takes a free one."), QStringLiteral("port"),
                                        QStringLiteral("18080"));
    parser.addOption(portOption);
    const QCommandLineOption faultOption(QStringLiteral("fault"), QStringLiteral("A fault set from the start, as POSTed to /__sandbox/fault (repeatable)."),
                                         QStringLiteral("json"));
    parser.addOption(faultOption);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "allodra-sandbox: --port wants a number from 0 (any free port) to 65535\n");
        return 2;
    }
    SandboxServer server;
    for (const QString &fault : parser.values(faultOption)) {
        if (!server.setFaultFromJson(fault.toUtf8())) {
            std::fprintf(stderr, "allodra-sandbox: --fault wants {\"path\": \"/...\", \"kind\": ...}, not %s\n", qPrintable(fault));
            return 2;
        }
    }
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "allodra-sandbox: cannot listen on port %u: %s\n", port, qPrintable(server.errorString()));
        return 1;
    }
    std::printf("allodra-sandbox: listening on %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
