#pragma once

#include <QByteArray>
#include <QObject>

class HttpServer;

// The video service's stand-in: a drawn thumbnail per video id and number at
// "/video-img/vi/<id>/<n>.jpg"; under "/video/" the embed page (a short animated clip), the
// watch page and the player component's page "/apiplayer" with its published operations.
class VideoService : public QObject
{
public:
    explicit VideoService(HttpServer &server);

    // A 480 x 360 JPEG in colours drawn from the id and the number, with the number as marks.
    static QByteArray thumbnail(const QString &id, const QString &number);
};
