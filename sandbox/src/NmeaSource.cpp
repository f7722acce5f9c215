/*
 * Serves made-up GPS sentences to TCP clients on a loopback port. Once listen() has opened the
 * port, a one-second timer drives tick(), which takes a position from the current mode, has
 * sentences() format it and passes the bytes to send() for the connected sockets. setMode(),
 * called from code or through the HTTP control route, stores the mode and ticks at once. The
 * walk's step counter is kept across mode changes, so a resumed walk goes on where it stopped.
 */
#include "NmeaSource.h"

#include "HttpServer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>

namespace {

// The centre of Borgo d'Allodra's cell in the demo map, and the walk's half side in degrees.
constexpr double CentreLat = 44.38, CentreLon = 9.04, Half = 0.004;
constexpr int StepsPerSide = 10;

// The checksum is the XOR of the bytes between '$' and '*', written as two upper-case hex digits:
// the body "A" becomes $A*41.
QByteArray withChecksum(const QByteArray &body)
{
    char sum = 0;
    for (char c : body)
        sum ^= c;
    return '$' + body + '*' + QByteArray::number(quint8(sum), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// ddmm.mmmm and its hemisphere letter.
QByteArray angle(double degrees, int degreeDigits, char positive, char negative)
{
    // The sign shows only in the letter: 9.04 with three degree digits gives 009 and 02.4000, thus
    // 00902.4000,E.
    const double a = std::fabs(degrees);
    const int whole = int(a);
    const double minutes = (a - whole) * 60;
    return QByteArray::number(whole).rightJustified(degreeDigits, '0')
           + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + ',' + (degrees < 0 ? negative : positive);
}

} // namespace

NmeaSource::NmeaSource(HttpServer &server)
    : QObject(&server)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            m_clients.append(socket);
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Leaves the list before it is deleted, so send() does not write to a freed
                // socket.
                m_clients.removeAll(socket);
                socket->deleteLater();
            });
        }
    });
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &NmeaSource::tick);
    server.route(QStringLiteral("/__sandbox/nmea"), [this](const HttpRequest &r) { return control(r); }, {"POST"});
}

NmeaSource *NmeaSource::of(HttpServer &server)
{
    return server.findChild<NmeaSource *>(QString(), Qt::FindDirectChildrenOnly);
}

bool NmeaSource::listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    m_timer.start();
    return true;
}

quint16 NmeaSource::port() const
{
    return m_server->serverPort();
}

QString NmeaSource::source() const
{
    return QStringLiteral("socket://127.0.0.1:%1").arg(port());
}

void NmeaSource::setMode(Mode mode, double latitude, double longitude)
{
    m_mode = mode;
    m_latitude = latitude;
    m_longitude = longitude;
    tick();
}

QByteArray NmeaSource::sentences(bool hasFix, double latitude, double longitude, const QDateTime &utc)
{
    // Nine characters keep hundredths of a second: 123456.789 becomes 123456.78.
    const QByteArray time = utc.toString(QStringLiteral("HHmmss.zzz")).left(9).toLatin1();
    const QByteArray date = utc.toString(QStringLiteral("ddMMyy")).toLatin1();
    if (!hasFix) {
        // The empty fields keep their commas because readers find fields by position; quality 0,
        // status V and mode N mark the data as having no fix.
        return withChecksum("GPGGA," + time + ",,,,,0,00,99.9,,M,,M,,")
               + withChecksum("GPRMC," + time + ",V,,,,,,," + date + ",,,N");
    }
    const QByteArray lat = angle(latitude, 2, 'N', 'S');
    const QByteArray lon = angle(longitude, 3, 'E', 'W');
    return withChecksum("GPGGA," + time + ',' + lat + ',' + lon + ",1,08,0.9,250.0,M,47.0,M,,")
           + withChecksum("GPRMC," + time + ",A," + lat + ',' + lon + ",0.5,90.0," + date + ",,,A");
}

void NmeaSource::tick()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (m_mode) {
    case Silent:
        return;
    case NoFix:
        send(sentences(false, 0, 0, now));
        return;
    case Fixed:
        send(sentences(true, m_latitude, m_longitude, now));
        return;
    case Walk:
        break;
    }
    // Round a square centred on the municipality, one side after the other.
    const int side = (m_step / StepsPerSide) % 4;
    // t runs from -Half up to, but not including, +Half, since the next side starts with that
    // corner. Step 0 is the south-west corner, step 10 the south-east one, step 15 the middle of
    // the east side (t = 0); step 40 is back at the start.
    const double t = double(m_step % StepsPerSide) / StepsPerSide * 2 * Half - Half;
    const double dLat[] = {-Half, t, Half, -t};
    const double dLon[] = {t, Half, -t, -Half};
    ++m_step;
    send(sentences(true, CentreLat + dLat[side], CentreLon + dLon[side], now));
}

void NmeaSource::send(const QByteArray &data)
{
    for (QTcpSocket *socket : std::as_const(m_clients))
        socket->write(data);
}

HttpResponse NmeaSource::control(const HttpRequest &request)
{
    // A body that is not a JSON object gives an empty mode and so the 400 answer; a missing
    // coordinate counts as 0.
    const QJsonObject o = QJsonDocument::fromJson(request.body).object();
    const QString mode = o.value(QLatin1String("mode")).toString();
    if (mode == QLatin1String("fix"))
        setMode(Fixed, o.value(QLatin1String("latitude")).toDouble(), o.value(QLatin1String("longitude")).toDouble());
    else if (mode == QLatin1String("nofix"))
        setMode(NoFix);
    else if (mode == QLatin1String("silent"))
        setMode(Silent);
    else if (mode == QLatin1String("walk"))
        setMode(Walk);
    else
        return HttpResponse::json("{\"error\":\"mode: walk, fix, nofix or silent\"}", 400);
    return HttpResponse::json(QJsonDocument(QJsonObject{{QStringLiteral("source"), source()}}).toJson(QJsonDocument::Compact));
}
