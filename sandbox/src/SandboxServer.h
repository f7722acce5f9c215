#pragma once

#include "HttpServer.h"

#include <QString>

// Every outside service the app talks to, served on 127.0.0.1 with demo data: map server,
// content server, probe page and the stand-ins. Tests run one in process on a free port.
class SandboxServer : public HttpServer
{
    Q_OBJECT
public:
    explicit SandboxServer(QObject *parent = nullptr);

    // The probe page answers 503 while it is down.
    void setProbeUp(bool up) { m_probeUp = up; }
    bool probeUp() const { return m_probeUp; }
    // {"path": "/...", "kind": ..., "status", "delayMs", "times"}; false when it names no path.
    bool setFaultFromJson(const QByteArray &json);

    // The push service (WebSocket) and the NMEA source listen on ports of their own; 0 picks
    // free ones.
    bool listenServices(quint16 pushPort = 0, quint16 nmeaPort = 0);

private:
    void addAdminRoutes();
    void addProbeRoutes();

    bool m_probeUp = true;
};
