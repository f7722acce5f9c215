/*
 * Serves drawn thumbnails and small player pages without keeping any state in the object. The
 * handlers capture nothing, and each answer depends on the request and on pages read from the
 * program's Qt resources. Thumbnails go through drawnOnce, with thumbnail as the function that
 * draws them.
 */
#include "VideoService.h"

#include "DrawnOnce.h"
#include "HttpServer.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Only the id is escaped; the title must be ready for HTML.
QByteArray page(const QString &title, const QString &id)
{
    return QStringLiteral("<!doctype html><meta charset=utf-8><title>%1</title><body style=\"background:#111;color:#eee;"
                          "font-family:sans-serif\"><h1>%1</h1><p>Video %2</p></body>")
        .arg(title, id.toHtmlEscaped())
        .toUtf8();
}

// A page of the sandbox's data folder.
QByteArray dataPage(const QString &name)
{
    // A name missing from the resources gives an empty page, not an error.
    QFile file(QStringLiteral(":/sandbox/video/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes up to 64 letters, digits, '_' and '-', so quotes and angle brackets are refused.
bool plainId(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plain.match(id).hasMatch();
}

} // namespace

VideoService::VideoService(HttpServer &server)
    : QObject(&server)
{
    server.route(QStringLiteral("/video-img/vi/"), [](const HttpRequest &request) {
        // Neither part may hold a slash, so the key "id/number" made from them below is
        // unambiguous. "/video-img/vi/abc/2.jpg" gives "abc" and "2".
        static const QRegularExpression path(QStringLiteral("^/video-img/vi/([^/]+)/([^/]+)\\.jpg$"));
        const QRegularExpressionMatch m = path.match(request.path);
        if (!m.hasMatch())
            return HttpResponse::notFound();
        const QString id = m.captured(1), number = m.captured(2);
        return HttpResponse{200, "image/jpeg", drawnOnce(id + QLatin1Char('/') + number, [&] { return thumbnail(id, number); })};
    });
    // The embed page plays a short drawn clip; only a plain id goes into its script.
    server.route(QStringLiteral("/video/embed/"), [](const HttpRequest &request) {
        // The last path segment; a path ending in '/' gives an empty id, which plainId refuses.
        const QString id = request.path.section(QLatin1Char('/'), -1);
        if (!plainId(id))
            return HttpResponse::notFound();
        return HttpResponse::html(dataPage(QStringLiteral("embed.html")).replace("__ID__", id.toUtf8()));
    });
    server.route(QStringLiteral("/video/apiplayer"),
                 [](const HttpRequest &) { return HttpResponse::html(dataPage(QStringLiteral("apiplayer.html"))); });
    server.route(QStringLiteral("/video/watch"), [](const HttpRequest &request) {
        return HttpResponse::html(page(QStringLiteral("Guarda il video"), request.query.queryItemValue(QStringLiteral("v"))));
    });
}

QByteArray VideoService::thumbnail(const QString &id, const QString &number)
{
    // The hash only spreads the colours and the circle's place: the same id and number always draw
    // the same picture.
    const QByteArray hash = QCryptographicHash::hash((id + QLatin1Char('/') + number).toUtf8(), QCryptographicHash::Md5);
    QImage image(480, 360, QImage::Format_RGB32);
    // Without the cast a byte could be negative, and so would be the hue.
    image.fill(QColor::fromHsv(uchar(hash.at(0)) % 360, 120, 170));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(uchar(hash.at(1)) % 360, 150, 110));
    painter.drawRect(0, 240, 480, 120);
    painter.setBrush(QColor(255, 255, 255, 60));
    // The centre lies between 120 and 359, so with a radius of 70 the circle stays within the 480
    // pixels.
    painter.drawEllipse(QPointF(120 + uchar(hash.at(2)) % 240, 150), 70, 70);
    // The number as that many white marks (no text: the sandbox runs without a font system).
    const int marks = qBound(1, number.toInt(), 9);
    // Text that is not a number counts as 0 and gives one mark, and 12 gives nine. The ninth ends
    // at 24 + 8 * 30 + 18 = 282, still inside the picture.
    painter.setBrush(Qt::white);
    for (int k = 0; k < marks; ++k)
        painter.drawRect(24 + k * 30, 300, 18, 36);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 80))
        image.save(&buffer, "PNG");
    return jpeg;
}
