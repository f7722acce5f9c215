/*
 * Puts the sandbox's services together on one HTTP server and adds the routes that steer it from
 * outside. The constructor creates the services, and listenServices() then opens the separate push
 * and NMEA ports. The admin routes set faults by path, switch the probe page between up and down,
 * and reset both.
 */
#include "SandboxServer.h"

#include "Bulletin.h"
#include "Content.h"
#include "MapServer.h"
#include "NmeaSource.h"
#include "PushService.h"
#include "Registration.h"
#include "Shortener.h"
#include "SocialNetwork.h"
#include "VideoService.h"

#include <QJsonDocument>
#include <QJsonObject>

SandboxServer::SandboxServer(QObject *parent)
    : HttpServer(parent)
{
    addAdminRoutes();
    addProbeRoutes();
    new Bulletin(*this);
    new Content(*this);
    new MapServer(this);
    // Registration is made first because PushService keeps a reference to it for looking up
    // municipalities.
    new PushService(*this, *new Registration(*this));
    new NmeaSource(*this);
    new VideoService(*this);
    new SocialNetwork(*this);
    new Shortener(*this);
}

bool SandboxServer::listenServices(quint16 pushPort, quint16 nmeaPort)
{
    // Both lookups succeed because the constructor made these children. The NMEA port is tried
    // only after the push port has opened; if it fails, the push port stays open.
    return PushService::of(*this)->listen(pushPort) && NmeaSource::of(*this)->listen(nmeaPort);
}

void SandboxServer::addProbeRoutes()
{
    route(QStringLiteral("/probe.html"), [this](const HttpRequest &) {
        // Read at each request, so a switch takes effect on the next one.
        if (!m_probeUp)
            return HttpResponse{503, "text/plain", "probe down"};
        return HttpResponse::html("<!doctype html><title>Allodra</title><p>ok</p>");
    });
}

bool SandboxServer::setFaultFromJson(const QByteArray &json)
{
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QString path = o.value(QLatin1String("path")).toString();
    // Also turns away a body that is not a JSON object, whose path reads as empty.
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    Fault fault = Fault::fromName(o.value(QLatin1String("kind")).toString());
    // Values missing from the JSON get these defaults: status 500, no delay, times -1.
    fault.status = o.value(QLatin1String("status")).toInt(500);
    fault.delayMs = o.value(QLatin1String("delayMs")).toInt(0);
    fault.times = o.value(QLatin1String("times")).toInt(-1);
    setFault(path, fault);
    return true;
}

// Lets a separate process (scripts, the demo) set faults: POST a JSON object
// {"path": "/probe.html", "kind": "delay|error|drop|truncate|invalid", "status": 500,
//  "delayMs": 2000, "times": -1}; {"probe": "down"|"up"}; or POST /__sandbox/reset.
void SandboxServer::addAdminRoutes()
{
    route(QStringLiteral("/__sandbox/fault"),
          [this](const HttpRequest &request) {
              if (!setFaultFromJson(request.body))
                  return HttpResponse::json("{\"ok\":false,\"error\":\"expected {\\\"path\\\": ..., \\\"kind\\\": ...}\"}", 400);
              return HttpResponse::json("{\"ok\":true}");
          },
          {"POST"});
    route(QStringLiteral("/__sandbox/probe"),
          [this](const HttpRequest &request) {
              // Any state but "down", a missing one included, brings the probe up.
              setProbeUp(request.query.queryItemValue(QStringLiteral("state")) != QLatin1String("down"));
              return HttpResponse::json("{\"ok\":true}");
          },
          {"GET", "POST"});
    route(QStringLiteral("/__sandbox/reset"),
          [this](const HttpRequest &) {
              // Registration's journal and faults are not cleared here; its own control route does
              // that.
              clearFaults();
              clearRecorded();
              setProbeUp(true);
              return HttpResponse::json("{\"ok\":true}");
          },
          {"POST"});
}
