// The push client and the registration at start, each run a fresh process against the loopback
// sandbox (another process): from the push client opening its WebSocket to its token, and from
// the token to the registration service's answer handled, while the app's window loads; beside
// a bare QWebSocket and a bare QNetworkAccessManager doing the same requests (the token, the
// service description, the "registerDevice" call) to the same sandbox.
// One uncounted round first (the sandbox draws its tiles once), then app and bare client
// alternately, pair by pair; prints medians and ratios. A pair takes a tenth of a second and the
// start's load decides where it falls, so there are many. BENCH_PUSH_TRACE=1 prints every mark of
// each run with its thread.
// Usage: bench_push [pairs]          (default 41; the platform comes from QT_QPA_PLATFORM)
//        bench_push child app|floor HTTP-PORT PUSH-URL    (one run, used by the above)
#include "BenchStats.h"
#include "Registration.h"
#include "app/AppRoot.h"
#include "core/StoreKeys.h"
#include "platform/DesktopPushClient.h"
#include "platform/QtReachability.h"
#include "support/SandboxConfig.h"
#include "support/TestApp.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The three milestones of one run; they may be reached on any thread.
struct Milestones
{
    std::atomic<double> connect{-1}, token{-1}, registered{-1};

    static void reach(std::atomic<double> &at)
    {
        double unset = -1;
        at.compare_exchange_strong(unset, nowMs());
    }
    int print() const
    {
        std::printf("connect-ms %.3f\ntoken-ms %.3f\nregistered-ms %.3f\n", connect.load(), token.load(), registered.load());
        std::fflush(stdout);
        return registered.load() < 0 ? 1 : 0;
    }
};

// What a run was doing around its milestones, when BENCH_PUSH_TRACE is set.
void trace(const QString &message)
{
    static const bool tracing = qEnvironmentVariableIsSet("BENCH_PUSH_TRACE");
    if (!tracing)
        return;
    QThread *here = QThread::currentThread();
    const QString thread = here == QCoreApplication::instance()->thread() ? QStringLiteral("main") : here->objectName();
    std::fprintf(stderr, "%.3f [%s] %s\n", nowMs(), qPrintable(thread), qPrintable(message));
}

const QString Municipality = QStringLiteral("Borgo d'Allodra");

// The app's start trace: each push milestone timed the moment it is marked, on whichever thread;
// the category's other marks (the window's, each request's) are dropped unprinted.
Milestones appMilestones;
QtMessageHandler defaultHandler = nullptr;

void traceHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "allodra.startup") != 0)
        return defaultHandler(type, context, message);
    trace(message);
    const QStringView what = QStringView(message).mid(message.indexOf(QLatin1Char(' ')) + 1);
    if (what == QLatin1String("push connecting"))
        Milestones::reach(appMilestones.connect);
    else if (what == QLatin1String("push token"))
        Milestones::reach(appMilestones.token);
    else if (what == QLatin1String("push registered")) {
        Milestones::reach(appMilestones.registered);
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

int runApp(int argc, char **argv, quint16 port, const QUrl &pushUrl)
{
    defaultHandler = qInstallMessageHandler(traceHandler);
    QLoggingCategory::setFilterRules(QStringLiteral("allodra.startup.debug=true"));
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Settings settings = Settings::defaults(port);
    settings.layerConfigFile = writeConfigForPort(port, dir.path());
    settings.pushServiceUrl = pushUrl;
    QNetworkAccessManager probeNetwork;
    QtReachability reachability(&probeNetwork, 3000);
    TestApp test(settings, &reachability);
    // Consent given in an earlier run: the start connects without asking.
    QFile consentFile(QDir(test.dataDir()).filePath(QStringLiteral("push-consent")));
    if (!consentFile.open(QIODevice::WriteOnly) || consentFile.write("granted\n") < 0)
        return 1;
    consentFile.close();
    FakePushConsent consent;
    DesktopPushClient push(pushUrl, consentFile.fileName(), consent);
    test.pushOverride = &push;
    test.restart();
    EncryptedStore &secure = test.app().encryptedStore();
    secure.setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
    secure.setText(StoreKeys::nomeComuneSelezionato, Municipality);
    secure.setText(StoreKeys::idComuneSelezionato, QStringLiteral("A001"));
    secure.setText(StoreKeys::codiceAreaComuneSelezionato, QStringLiteral("ITA1"));
    QQmlApplicationEngine engine;
    if (!AppRoot::loadMainWindow(engine, test.app()))
        return 1;
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    const int code = app.exec();
    return code ? code : appMilestones.print();
}

// The registration call as a bare client writes it, with the sandbox's names.
QByteArray registerEnvelope(const QString &token)
{
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QStringList names = Registration::parameterNames();
    const QStringList values{token, Municipality, QDateTime::currentDateTime().toString(QStringLiteral("d/M/yyyy HH:mm:ss")),
                             QString()};
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(soap, QStringLiteral("soap"));
    xml.writeStartElement(soap, QStringLiteral("Envelope"));
    xml.writeStartElement(soap, QStringLiteral("Body"));
    xml.writeDefaultNamespace(QString::fromLatin1(Registration::Namespace));
    xml.writeStartElement(QString::fromLatin1(Registration::Namespace), QStringLiteral("registerDevice"));
    for (qsizetype i = 0; i < names.size(); ++i)
        xml.writeTextElement(QString::fromLatin1(Registration::Namespace), names.at(i), values.value(i));
    xml.writeEndDocument();
    return out;
}

// The same requests from bare Qt: the probe page first (as the app's start sends it, so that the
// manager is warm), then the WebSocket to its token, the description and the call. The TLS
// backend, which a process's first socket loads (some milliseconds), is loaded before, as the
// app does at start on its push thread.
int runFloor(int argc, char **argv, quint16 port, const QUrl &pushUrl)
{
    QCoreApplication app(argc, argv);
    QSslConfiguration::defaultConfiguration();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QUrl service(base + QString::fromLatin1(Registration::Path));
    QNetworkAccessManager network;
    std::unique_ptr<QWebSocket> socket;
    Milestones at;
    const auto registerToken = [&](const QString &token) {
        QNetworkReply *wsdl = network.get(QNetworkRequest(QUrl(service.toString() + QStringLiteral("?wsdl"))));
        QObject::connect(wsdl, &QNetworkReply::finished, &app, [&, wsdl, token] {
            wsdl->deleteLater();
            trace(QStringLiteral("floor description answered"));
            if (wsdl->error() != QNetworkReply::NoError || wsdl->readAll().isEmpty())
                return QCoreApplication::exit(1);
            QNetworkRequest call(service);
            call.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
            call.setRawHeader("SOAPAction", '"' + QByteArray(Registration::Namespace) + "/registerDevice\"");
            QNetworkReply *answer = network.post(call, registerEnvelope(token));
            QObject::connect(answer, &QNetworkReply::finished, &app, [&, answer] {
                answer->deleteLater();
                if (answer->error() != QNetworkReply::NoError || !answer->readAll().contains("registerDeviceResult"))
                    return QCoreApplication::exit(1);
                Milestones::reach(at.registered);
                trace(QStringLiteral("floor registered"));
                QCoreApplication::exit(0);
            });
        });
    };
    QNetworkReply *probe = network.get(QNetworkRequest(QUrl(base + QStringLiteral("/probe.html"))));
    QObject::connect(probe, &QNetworkReply::finished, &app, [&, probe] {
        probe->deleteLater();
        Milestones::reach(at.connect);
        trace(QStringLiteral("floor connecting"));
        socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, &app, [&](const QString &message) {
            const QJsonObject o = QJsonDocument::fromJson(message.toUtf8()).object();
            if (o.value(QLatin1String("type")).toString() != QLatin1String("token") || at.token.load() >= 0)
                return;
            Milestones::reach(at.token);
            trace(QStringLiteral("floor token"));
            registerToken(o.value(QLatin1String("token")).toString());
        });
        socket->open(pushUrl);
    });
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    const int code = app.exec();
    return code ? code : at.print();
}

struct Run
{
    double connectToToken = -1, tokenToRegistered = -1;
};

// Where the runs fall, app and floor: an app run that meets the start's load on the pinned cores
// (the window building, pictures decoding, the start's answers read and served) is several times
// slower than one that falls between, which is as fast as the floor.
class Spread
{
public:
    void add(double floor, double now)
    {
        m_floor << floor;
        m_now << now;
    }
    void print(const char *measure) const
    {
        std::printf("spread %s app p10 %.3f p50 %.3f p90 %.3f, floor p10 %.3f p50 %.3f p90 %.3f ms\n", measure, at(m_now, 0.1),
                    at(m_now, 0.5), at(m_now, 0.9), at(m_floor, 0.1), at(m_floor, 0.5), at(m_floor, 0.9));
    }

private:
    static double at(QList<double> values, double share)
    {
        std::sort(values.begin(), values.end());
        return values.value(qsizetype(share * double(values.size() - 1) + 0.5));
    }
    QList<double> m_floor, m_now;
};

Run runChild(const QString &kind, const QString &port, const QString &pushUrl)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), kind, port, pushUrl});
    child.waitForFinished(90000);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    QHash<QString, double> value;
    const QStringList lines = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList w = line.split(QLatin1Char(' '));
        if (w.size() == 2)
            value.insert(w.at(0), w.at(1).toDouble());
    }
    const double connect = value.value(QStringLiteral("connect-ms"), -1);
    const double token = value.value(QStringLiteral("token-ms"), -1);
    const double registered = value.value(QStringLiteral("registered-ms"), -1);
    if (connect < 0 || token < connect || registered < token)
        return {};
    return {token - connect, registered - token};
}

int drive(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 41;
    QProcess sandbox;
    sandbox.start(QStringLiteral(ALLODRA_SANDBOX_EXE),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--push-port"), QStringLiteral("0")});
    QString port, pushUrl, printed;
    const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    const QRegularExpression pushing(QStringLiteral("push service on (ws://\\S+)"));
    while (port.isEmpty() && sandbox.waitForReadyRead(20000)) {
        printed += QString::fromLatin1(sandbox.readAllStandardOutput());
        const QRegularExpressionMatch m = listening.match(printed);
        if (m.hasMatch())
            port = m.captured(1);
    }
    pushUrl = pushing.match(printed).captured(1);
    if (port.isEmpty() || pushUrl.isEmpty()) {
        std::fprintf(stderr, "bench_push: the sandbox did not start\n");
        return 1;
    }
    // Uncounted: the first start meets a sandbox that has not drawn its tiles nor read its answers,
    // each drawn on its one thread ahead of the push service's handshake and the registration.
    runChild(QStringLiteral("app"), port, pushUrl);
    runChild(QStringLiteral("floor"), port, pushUrl);
    Pairs connectToToken, tokenToRegistered;
    Spread connectSpread, registerSpread;
    for (int i = 0; i < pairs; ++i) {
        const Run a = runChild(QStringLiteral("app"), port, pushUrl);
        const Run f = runChild(QStringLiteral("floor"), port, pushUrl);
        if (a.connectToToken < 0 || f.connectToToken < 0) {
            std::fprintf(stderr, "bench_push: pair %d did not complete\n", i + 1);
            continue;
        }
        connectToToken.add(f.connectToToken, a.connectToToken);
        tokenToRegistered.add(f.tokenToRegistered, a.tokenToRegistered);
        connectSpread.add(f.connectToToken, a.connectToToken);
        registerSpread.add(f.tokenToRegistered, a.tokenToRegistered);
        std::printf("pair %d: connect to token %.2f / %.2f ms, token to registered %.2f / %.2f ms\n", i + 1, a.connectToToken,
                    f.connectToToken, a.tokenToRegistered, f.tokenToRegistered);
        std::fflush(stdout);
    }
    sandbox.kill();
    sandbox.waitForFinished();
    if (connectToToken.size() == 0)
        return 1;
    registerSpread.print("push-token-registered");
    connectSpread.print("push-connect-token");
    tokenToRegistered.print("push-token-registered", "ms");
    connectToToken.print("push-connect-token", "ms");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 4 && QByteArray(argv[1]) == "child") {
        const quint16 port = quint16(QByteArray(argv[3]).toUInt());
        const QUrl pushUrl(QString::fromLocal8Bit(argv[4]));
        if (QByteArray(argv[2]) == "floor")
            return runFloor(argc, argv, port, pushUrl);
        return runApp(argc, argv, port, pushUrl);
    }
    return drive(argc, argv);
}
