#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

class HttpServer;
struct HttpRequest;
struct HttpResponse;
class QTcpServer;
class QTcpSocket;

// An NMEA 0183 source on its own loopback TCP port, as a GPS receiver on a socket: once a
// second a GGA and an RMC sentence of a walk round the centre of Borgo d'Allodra.
// POST /__sandbox/nmea {"mode": "walk" | "fix" | "nofix" | "silent", "latitude", "longitude"}
// switches to the walk, to one fixed position, to sentences without coordinates, or to
// silence; each switch sends at once.
class NmeaSource : public QObject
{
    Q_OBJECT
public:
    enum Mode { Walk, Fixed, NoFix, Silent };

    explicit NmeaSource(HttpServer &server);
    static NmeaSource *of(HttpServer &server);

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString source() const; // socket://127.0.0.1:PORT

    void setMode(Mode mode, double latitude = 0, double longitude = 0);
    // The sentences of one fix; without coordinates when `hasFix` is false.
    static QByteArray sentences(bool hasFix, double latitude, double longitude, const QDateTime &utc);

private:
    void tick();
    void send(const QByteArray &data);
    HttpResponse control(const HttpRequest &request);

    QTcpServer *m_server;
    QList<QTcpSocket *> m_clients;
    QTimer m_timer;
    Mode m_mode = Walk;
    double m_latitude = 0, m_longitude = 0;
    int m_step = 0;
};
