/*
 * Tests the servers and files named in the settings by starting a set of independent checks and
 * gathering one result row for each. A check opens its row with begin() and closes it with end(),
 * mostly from a callback on a single event loop; a counter of open rows stops that loop when the
 * last one closes. Some checks start another from their answer, such as a tile after the tile
 * scheme, and an order value places that row behind its parent. Addresses are masked before they
 * are stored in a row. The caller is blocked until the whole list is ready.
 */
#include "ProbeChecks.h"
#include "domain/AlertFeed.h"

#include "core/ContentClient.h"
#include "core/SoapClient.h"
#include "core/SocialNetworkClient.h"
#include "core/UrlShortener.h"
#include "domain/LayerConfiguration.h"
#include "domain/MediaGrid.h"
#include "net/Request.h"
#include "net/UrlJoin.h"
#include "platform/QtClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

const QByteArray BaseMapPath = "/rest/services/Allodra/BaseMap/MapServer";
const QString ContentAlias = QStringLiteral("EP_COC");
const QString VideoId = QStringLiteral("allodra-probe");
// Kept in lower case, because masked() lowers a query key before looking it up here.
const QStringList SecretKeys{QStringLiteral("apikey"),        QStringLiteral("key"),      QStringLiteral("access_token"),
                             QStringLiteral("client_secret"), QStringLiteral("password"), QStringLiteral("token")};

// What a check makes of a finished request: empty when it holds, else why not.
using Judge = std::function<QString(const Request &)>;

// Looks for an error first, since a service can report one inside an answer whose HTTP status is
// fine. A body that is not a JSON object turns into an empty object and so fails for lack of the
// required key. Only the key's presence counts: "features" with an empty list passes.
QString judgeJsonObject(const Request &r, const char *required)
{
    const QJsonObject o = r.json().toObject();
    if (o.contains(QLatin1String("error")))
        return QStringLiteral("the server answered an error: ")
               + o.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString();
    if (required && !o.contains(QLatin1String(required)))
        return QStringLiteral("no \"%1\" in the answer").arg(QLatin1String(required));
    return QString();
}

// Runs the checks on one event loop; each row is filled when its answer comes.
class Prober : public QObject
{
public:
    Prober(const Settings &settings, int timeoutMs)
        : m_settings(settings)
        , m_timeoutMs(timeoutMs)
    {
    }

    QList<ProbeCheck> run();

private:
    // A row that follows from another's answer is listed right after that one.
    int begin(const QString &name, const QUrl &url);
    // To be called exactly once for each row from begin(); a missing call would keep the loop
    // running, and a second one would upset the count.
    void end(int row, bool ok, int status, const QString &detail);
    void get(const QString &name, const QUrl &url, RequestOptions::Decode decode, const Judge &judge,
             const std::function<void(const Request &)> &then = {});
    void checkConfiguration(LayerConfiguration *configuration);
    void checkLayer(int position, const ConfigLayer &layer);
    void checkBaseMap();
    void checkTile(const QUrl &scheme, const QJsonObject &service);
    void checkRegistration(const QUrl &wsdl);
    void checkSoapCall(const QUrl &wsdl, const std::optional<SoapDescription> &description);
    void checkPush();
    void checkNmea();
    void checkSocialLogin();
    void checkShortener();

    Settings m_settings;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
    QtClock m_clock;
    // Rows in the order they were started. A row's index is its handle in the callbacks, so rows
    // are neither removed nor moved while checks are running.
    QList<ProbeCheck> m_rows;
    // Runs parallel to m_rows: the timer started when the row was opened.
    QList<QElapsedTimer> m_started;
    // Runs parallel to m_rows: the sort key that decides where the row is listed.
    QList<double> m_order;
    int m_parent = -1; // the row whose answer is being handled
    // Rows still waiting for end(), plus one that run() holds while it starts the checks.
    int m_open = 0;
    QEventLoop m_loop;
};

int Prober::begin(const QString &name, const QUrl &url)
{
    ProbeCheck c;
    c.name = name;
    c.url = ProbeChecks::masked(url);
    m_rows.append(c);
    // The row has already been appended, so top-level rows get 1, 2, 3 and so on. A row started
    // from the answer to row 5 gets 5.5 and lands before 6, however late it begins. There is room
    // for one level only: a follower of 5.5 would get 6 and tie with the next top-level row.
    m_order.append(m_parent >= 0 ? m_order.at(m_parent) + 0.5 : double(m_rows.size()));
    QElapsedTimer t;
    t.start();
    m_started.append(t);
    ++m_open;
    return int(m_rows.size()) - 1;
}

void Prober::end(int row, bool ok, int status, const QString &detail)
{
    ProbeCheck &c = m_rows[row];
    c.ok = ok;
    c.status = status;
    c.ms = m_started.at(row).elapsed();
    c.detail = detail.isEmpty() ? (ok ? QStringLiteral("ok") : QStringLiteral("failed")) : detail;
    // The last row to close ends the loop in run(). While that function is still starting checks
    // its own count keeps this above zero, so a check may end its row at once.
    if (--m_open == 0)
        m_loop.quit();
}

// The row fails with the request's own error, or with whatever judge returns; without a judge a
// successful request is enough. The follow-up in then runs after failures too, so it has to cope
// with an answer that holds nothing useful.
void Prober::get(const QString &name, const QUrl &url, RequestOptions::Decode decode, const Judge &judge,
                 const std::function<void(const Request &)> &then)
{
    const int row = begin(name, url);
    RequestOptions options;
    options.decode = decode;
    options.timeoutMs = m_timeoutMs;
    options.alwaysNetwork = true;
    Request *request = Request::get(&m_network, url, options, this);
    connect(request, &Request::finished, this, [this, row, request, judge, then] {
        QString why = request->ok() ? (judge ? judge(*request) : QString())
                                    : request->error().codeText() + QStringLiteral(": ") + request->error().text;
        // What follows starts before this row ends, so the loop never runs dry in between.
        if (then) {
            // Set only while then runs, so that a begin() called directly inside it picks up this
            // row as its parent. Rows opened later from other callbacks are not affected.
            m_parent = row;
            then(*request);
            m_parent = -1;
        }
        end(row, why.isEmpty(), request->httpStatus(), why);
    });
}

QList<ProbeCheck> Prober::run()
{
    // Some checks close their row before returning, for instance when the configuration file
    // cannot be opened. Without this extra count the first of them would bring m_open to zero
    // while others had yet to start.
    ++m_open; // until every check has started
    get(QStringLiteral("probe page"), m_settings.probeUrl, RequestOptions::Decode::None, {});
    get(QStringLiteral("bulletin"), AlertFeed::bulletinUrl(m_settings.mapServerUrl), RequestOptions::Decode::Xml, {});
    LayerConfiguration configuration;
    // Runs to its end without waiting, so the layers and the registration address are there for
    // the checks that follow.
    checkConfiguration(&configuration);
    for (int i = 0; i < configuration.layers.size(); ++i)
        checkLayer(i, configuration.layers.at(i));
    checkBaseMap();
    get(QStringLiteral("content alias"), ContentClient::requestUrl(m_settings.contentServerUrl, ContentAlias, QString()),
        RequestOptions::Decode::Json, {});
    if (!configuration.urlWebService.isEmpty())
        checkRegistration(QUrl(configuration.urlWebService));
    checkPush();
    checkNmea();
    checkSocialLogin();
    checkShortener();
    get(QStringLiteral("video image"), MediaGrid::thumbnailUrl(m_settings.videoImageHost, VideoId, QStringLiteral("0")),
        RequestOptions::Decode::None,
        [](const Request &r) { return r.body().isEmpty() ? QStringLiteral("empty picture") : QString(); });
    // Gives back the extra count. If nothing is open any more the loop must not be entered: nobody
    // would be left to call quit().
    if (--m_open > 0)
        m_loop.exec();
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices and leaves m_rows alone. The sort is stable, so followers of the same parent,
    // which share one key, stay in the order they were started.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_order.at(a) < m_order.at(b); });
    QList<ProbeCheck> rows;
    for (int i : order)
        rows.append(m_rows.at(i));
    return rows;
}

void Prober::checkConfiguration(LayerConfiguration *configuration)
{
    const QString path =
        m_settings.layerConfigFile.isEmpty() ? QStringLiteral(":/assets/ConfigSearchResource.xml") : m_settings.layerConfigFile;
    // A path starting with a colon is a Qt resource: ":/assets/x" is shown as "qrc:/assets/x", any
    // other path as a file address.
    const int row = begin(QStringLiteral("layer configuration"),
                          path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
    QFile file(path);
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        // The status is 0 here and in the other rows where no HTTP answer is at hand.
        end(row, false, 0, file.errorString());
        return;
    }
    if (!LayerConfiguration::parse(file.readAll(), configuration, &error)) {
        end(row, false, 0, error);
        return;
    }
    // Has to come before checkLayer(), which builds its requests from the layers' url.
    configuration->fillServer(m_settings.mapServerUrl);
    const bool ok = !configuration->layers.isEmpty() && !configuration->urlWebService.isEmpty();
    end(row, ok, 0,
        ok ? QStringLiteral("%1 layers").arg(configuration->layers.size())
           : QStringLiteral("no layers or no registration service"));
}

// As the map does: through the layer's proxy page when it names one.
void Prober::checkLayer(int position, const ConfigLayer &layer)
{
    // The whole target follows the proxy's question mark as it is: proxy P and target L?f=json
    // give P?L?f=json. Capturing layer by reference is fine because the lambda is used only before
    // this method returns, never in a callback.
    const auto viaProxy = [&layer](const QByteArray &target) {
        return layer.proxy.isEmpty() ? QUrl::fromEncoded(target, QUrl::StrictMode)
                                     : QUrl::fromEncoded(QUrl(layer.proxy).toEncoded() + '?' + target, QUrl::StrictMode);
    };
    const QByteArray base = QUrl(layer.url).toEncoded();
    const QString name = QStringLiteral("layer %1").arg(position);
    get(name + QStringLiteral(" description"), viaProxy(base + "?f=json"), RequestOptions::Decode::Json,
        [](const Request &r) { return judgeJsonObject(r, "fields"); });
    QUrlQuery query;
    // The condition holds for every record, while the count of 1 and the missing geometry keep the
    // answer small: the aim is to see the query work, not to fetch data.
    query.addQueryItem(QStringLiteral("where"), QStringLiteral("1=1"));
    query.addQueryItem(QStringLiteral("outFields"), QStringLiteral("*"));
    query.addQueryItem(QStringLiteral("returnGeometry"), QStringLiteral("false"));
    query.addQueryItem(QStringLiteral("resultRecordCount"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    get(name + QStringLiteral(" query"), viaProxy(base + "/query?" + query.toString(QUrl::FullyEncoded).toLatin1()),
        RequestOptions::Decode::Json, [](const Request &r) { return judgeJsonObject(r, "features"); });
}

void Prober::checkBaseMap()
{
    const QUrl scheme = Net::joinUrl(m_settings.mapServerUrl, BaseMapPath);
    // The query goes on a copy, because checkTile() appends a path to scheme; with "?f=json" on it
    // that path would end up inside the query.
    QUrl withFormat = scheme;
    withFormat.setQuery(QStringLiteral("f=json"));
    get(
        QStringLiteral("tile scheme"), withFormat, RequestOptions::Decode::Json,
        [](const Request &r) { return judgeJsonObject(r, "tileInfo"); },
        [this, scheme](const Request &r) { checkTile(scheme, r.json().toObject()); });
}

// The tile under the middle of the service's extent, at its first level.
void Prober::checkTile(const QUrl &scheme, const QJsonObject &service)
{
    const QJsonObject tileInfo = service.value(QLatin1String("tileInfo")).toObject();
    const QJsonObject extent = service.value(QLatin1String("fullExtent")).toObject();
    const double x = (extent.value(QLatin1String("xmin")).toDouble() + extent.value(QLatin1String("xmax")).toDouble()) / 2;
    const double y = (extent.value(QLatin1String("ymin")).toDouble() + extent.value(QLatin1String("ymax")).toDouble()) / 2;
    const QJsonObject lod = tileInfo.value(QLatin1String("lods")).toArray().first().toObject();
    const double resolution = lod.value(QLatin1String("resolution")).toDouble();
    // One side length in map units serves for both axes, which takes tiles to be square. With 256
    // rows and a resolution of 2 it is 512.
    const double size = tileInfo.value(QLatin1String("rows")).toDouble(256) * resolution;
    const QJsonObject origin = tileInfo.value(QLatin1String("origin")).toObject();
    int row = 0;
    int col = 0;
    // Without a resolution the size is 0 and the division would be meaningless; row and column
    // then stay 0.
    if (size > 0) {
        // Columns count to the right from the origin. With the middle at x 1300, the origin at 0
        // and a size of 512, 1300 / 512 is 2.54, so column 2. A middle left of the origin would
        // give a negative number and is raised to 0.
        col = std::max(0, int(std::floor((x - origin.value(QLatin1String("x")).toDouble()) / size)));
        // Rows count downwards from the origin, hence origin minus y: origin 2000 and middle 300
        // give 1700 / 512 = 3.32, so row 3.
        row = std::max(0, int(std::floor((origin.value(QLatin1String("y")).toDouble() - y) / size)));
    }
    // The order is level, row, column, so the numbers above end in /3/2, not /2/3.
    const QByteArray path =
        QStringLiteral("/tile/%1/%2/%3").arg(lod.value(QLatin1String("level")).toInt()).arg(row).arg(col).toLatin1();
    get(QStringLiteral("tile"), QUrl::fromEncoded(scheme.toEncoded() + path), RequestOptions::Decode::None,
        [](const Request &r) { return r.body().isEmpty() ? QStringLiteral("empty tile") : QString(); });
}

void Prober::checkRegistration(const QUrl &wsdl)
{
    get(
        QStringLiteral("registration description"), wsdl, RequestOptions::Decode::Xml,
        [wsdl](const Request &r) {
            QString error;
            return SoapDescription::parse(r.body(), wsdl, &error) ? QString() : error;
        },
        [this, wsdl](const Request &r) {
            QString error;
            // Parsed a second time because the judge hands back only a text. If the request
            // failed, the call is still tried with no description, so the two rows show separately
            // whether the description and the service itself answer.
            checkSoapCall(wsdl, r.ok() ? SoapDescription::parse(r.body(), wsdl, &error) : std::nullopt);
        });
}

// An operation the service does not have: a service that works answers it with a SOAP fault,
// and nothing is registered.
void Prober::checkSoapCall(const QUrl &wsdl, const std::optional<SoapDescription> &description)
{
    // Without a description the service is taken to sit at the description's own address minus the
    // query: "x.asmx?wsdl" becomes "x.asmx".
    QUrl endpoint = description ? description->address : wsdl.adjusted(QUrl::RemoveQuery);
    const QString ns = description ? description->bodyNamespace : QStringLiteral("http://tempuri.org/");
    const int row = begin(QStringLiteral("registration call"), endpoint);
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                            "<probeConnection xmlns=\""
                            + ns.toHtmlEscaped().toUtf8() + "\"/></soap:Body></soap:Envelope>";
    RequestOptions options;
    options.timeoutMs = m_timeoutMs;
    options.contentType = "text/xml; charset=utf-8";
    // SOAP 1.1 expects the value of this header in double quotes.
    options.headers.append({"SOAPAction", '"' + ns.toUtf8() + "/probeConnection\""});
    Request *request = Request::post(&m_network, endpoint, body, options, this);
    connect(request, &Request::finished, this, [this, row, request] {
        // The body is examined before the HTTP status, because SOAP 1.1 sends faults with status
        // 500. Testing ok() first would fail the very answer this check hopes for.
        const SoapAnswer answer = SoapClient::readAnswer(request->body());
        if (answer.outcome == SoapReply::Fault || answer.outcome == SoapReply::Result)
            end(row, true, request->httpStatus(), QStringLiteral("SOAP answer: ") + answer.text);
        else if (!request->ok())
            end(row, false, request->httpStatus(), request->error().codeText() + QStringLiteral(": ") + request->error().text);
        else
            end(row, false, request->httpStatus(), QStringLiteral("not a SOAP answer: ") + answer.text);
    });
}

void Prober::checkPush()
{
    const QUrl url = m_settings.pushServiceUrl;
    const int row = begin(QStringLiteral("push service"), url);
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    auto *timer = new QTimer(socket);
    // Shared by the copies of finish held in the three connections, so whichever event comes first
    // closes the row and later ones do nothing.
    auto done = std::make_shared<bool>(false);
    const auto finish = [this, row, socket, done](bool ok, int status, const QString &detail) {
        if (std::exchange(*done, true))
            return;
        // Cut off before abort(), so that signals from closing the socket no longer arrive. The
        // timer's connection remains until the socket is deleted, and there the flag does the
        // work.
        socket->disconnect(this);
        socket->abort();
        // finish() can be running inside one of the socket's own signals, so deletion has to wait
        // for the event loop. The timer is a child of the socket and goes with it.
        socket->deleteLater();
        end(row, ok, status, detail);
    };
    // 101 is the HTTP status of a completed switch to WebSocket; it is filled in here, not read
    // from the socket.
    connect(socket, &QWebSocket::connected, this, [finish] { finish(true, 101, QStringLiteral("WebSocket handshake done")); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [finish, socket] { finish(false, 0, socket->errorString()); });
    connect(timer, &QTimer::timeout, this, [finish] { finish(false, 0, QStringLiteral("no handshake in time")); });
    timer->start(m_timeoutMs);
    if (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss")) {
        // Ends the row through finish() so that the socket and its timer are cleaned up too.
        finish(false, 0, QStringLiteral("not a ws:// or wss:// address"));
        return;
    }
    socket->open(url);
}

// An NMEA receiver speaks first: one sentence ("$...") is enough.
void Prober::checkNmea()
{
    const QString source = m_settings.nmeaSource;
    const QUrl url(source);
    const int row = begin(QStringLiteral("NMEA source"), url);
    // No address counts as a pass: there is nothing to connect to.
    if (source.isEmpty()) {
        end(row, true, 0, QStringLiteral("the system's location source: no server to ask"));
        return;
    }
    if (url.scheme() != QLatin1String("socket") || url.host().isEmpty() || url.port() <= 0) {
        end(row, false, 0, QStringLiteral("not a socket://host:port address"));
        return;
    }
    auto *socket = new QTcpSocket(this);
    auto *timer = new QTimer(socket);
    // The same once-only scheme as in checkPush(): data, an error and the timeout compete to close
    // the row.
    auto done = std::make_shared<bool>(false);
    const auto finish = [this, row, socket, done](bool ok, const QString &detail) {
        if (std::exchange(*done, true))
            return;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        end(row, ok, 0, detail);
    };
    connect(socket, &QTcpSocket::readyRead, this, [finish, socket] {
        // TCP may deliver a sentence in pieces. Until a line end has arrived the row stays open,
        // and more data or the timeout decides.
        if (!socket->canReadLine())
            return;
        const QByteArray line = socket->readLine().trimmed();
        // The first complete line settles the check. Six characters cover the dollar sign and the
        // sentence type, as in "$GPGGA", and leave the coordinates out of the report.
        finish(line.startsWith('$'), line.startsWith('$') ? QStringLiteral("sentence ") + QString::fromLatin1(line.left(6))
                                                          : QStringLiteral("not an NMEA sentence"));
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [finish, socket] { finish(false, socket->errorString()); });
    connect(timer, &QTimer::timeout, this, [finish] { finish(false, QStringLiteral("no sentence in time")); });
    timer->start(m_timeoutMs);
    socket->connectToHost(url.host(), quint16(url.port()));
}

void Prober::checkSocialLogin()
{
    // Needed only to build the login address. It may go out of scope at the end of this method,
    // since the request belongs to the Prober and not to it.
    SocialNetworkClient client(&m_network, {m_settings.socialLoginHost, m_settings.socialRedirectUri, m_settings.socialGraphHost},
                               m_clock);
    // The app id has to be handed over before login() is asked for the address.
    client.init(m_settings.socialAppId);
    get(QStringLiteral("social login page"), client.login(QStringLiteral("publish_actions")), RequestOptions::Decode::None, {});
}

void Prober::checkShortener()
{
    const UrlShortener::Account account{m_settings.shortenerHost, m_settings.shortenerLogin, m_settings.shortenerApiKey};
    // The row names the bare service address; login and key go to shorten() through account only.
    const int row = begin(QStringLiteral("shortener"), Net::joinUrl(m_settings.shortenerHost, "/v3/shorten"));
    UrlShortener::shorten(&m_network, account, m_settings.productWebSite,
                          QStringLiteral("probe%1").arg(QDateTime::currentMSecsSinceEpoch()), this,
                          [this, row](const QString &link) {
                              // The callback gets nothing but the link, and an empty one means
                              // failure; hence the status 0.
                              end(row, !link.isEmpty(), 0,
                                  link.isEmpty() ? QStringLiteral("no short link") : QStringLiteral("short link made"));
                          });
}

} // namespace

namespace ProbeChecks {

// Needs a QCoreApplication, because run() waits on an event loop. The Prober lives for this one
// call, so no state carries over to another.
QList<ProbeCheck> runAll(const Settings &settings, int timeoutMs)
{
    Prober prober(settings, timeoutMs);
    return prober.run();
}

// Replaces the password and the values of the listed query keys, whatever their letter case, and
// keeps the rest: "?Key=abc&f=json" becomes "?f=json&Key=***", the masked item moving to the end.
QString masked(const QUrl &url)
{
    QUrl shown = url;
    shown.setPassword(QString());
    QUrlQuery query(url);
    // A separate copy of the items, so query can be changed inside the loop. A key that occurs
    // twice comes out once: each pass removes every item of that name before adding the masked
    // one.
    const QList<std::pair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (const auto &[key, value] : items) {
        if (SecretKeys.contains(key.toLower())) {
            query.removeAllQueryItems(key);
            query.addQueryItem(key, QStringLiteral("***"));
        }
    }
    // Leaves an address without a query untouched.
    if (url.hasQuery())
        shown.setQuery(query);
    return shown.toString(QUrl::FullyEncoded);
}

} // namespace ProbeChecks
