/*
 * Answers the sandbox's content requests: JSON nodes found by alias, the pictures those nodes
 * point to, and one fixed weather page. The constructor loads the fixed nodes once and registers
 * the routes; after that a request only reads them. A node is taken from the fixed set, refused
 * with "KO", or made up from its alias, and its folder marks become addresses on the host the
 * client asked. A picture comes from a bundled photo or logo if one has that name, and is
 * otherwise drawn from the name alone.
 */
#include "Content.h"

#include "DrawnOnce.h"
#include "GuidePictures.h"
#include "HttpServer.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Stands in node texts for the content folder's address, which is known only when a request
// arrives; withFolder replaces it.
const QString FolderMark = QStringLiteral("{FOLDER}");
// Fontanella's card: its request always fails, as a content server that errs on one node.
const QString FailingAlias = QStringLiteral("A008");

QString baseOf(const HttpRequest &request)
{
    const QByteArray host = request.headers.value("host");
    return host.isEmpty() ? QStringLiteral("http://127.0.0.1") : QStringLiteral("http://") + QString::fromLatin1(host);
}

// Works on a copy, so the stored node keeps its marks for a request that comes under another host.
// Only strings at the top level are replaced; nested objects and arrays pass through as they are.
QJsonObject withFolder(const QJsonObject &node, const QString &folder)
{
    QJsonObject out;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const QString text = it.value().toString();
        out.insert(it.key(), it.value().isString() ? QJsonValue(QString(text).replace(FolderMark, folder)) : it.value());
    }
    return out;
}

// Every municipality, place and news alias that the fixed nodes do not name.
QJsonObject generic(const QString &alias, const QString &jsonstar)
{
    const QString title = jsonstar.isEmpty() ? alias : jsonstar;
    const QString picture = FolderMark + QStringLiteral("sites/default/files/") + alias + QStringLiteral(".png");
    QJsonObject node{
        {QStringLiteral("status"), QStringLiteral("OK")},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"),
         QStringLiteral("&lt;p&gt;Scheda di &lt;b&gt;%1&lt;/b&gt;: informazioni curate dalla Protezione Civile "
                        "comunale &amp; dai volontari.&lt;/p&gt;")
             .arg(title)},
        {QStringLiteral("field_foto"), picture},
        {QStringLiteral("field_indirizzo"), QStringLiteral("Via Roma 1, %1").arg(title)},
        {QStringLiteral("field_sito"), QStringLiteral("http://127.0.0.1/")},
        {QStringLiteral("field_telefono"), QStringLiteral("+39 0824 000000")},
        {QStringLiteral("field_email"), QStringLiteral("protezionecivile@example.org")},
    };
    // An alias of digits only is a municipality; one that ends in "_" and digits is news. The
    // first group is greedy, so "San_Marco_12" is split into "San_Marco" and "12".
    static const QRegularExpression municipality(QStringLiteral("^\\d+$"));
    static const QRegularExpression news(QStringLiteral("^(.+)_(\\d+)$"));
    if (municipality.match(alias).hasMatch()) {
        node.insert(QStringLiteral("field_linkprevisionimeteo"),
                    FolderMark + QStringLiteral("meteo/") + alias + QStringLiteral(".html"));
        node.insert(QStringLiteral("field_logo"),
                    FolderMark + QStringLiteral("sites/default/files/logo_") + alias + QStringLiteral(".png"));
        node.insert(QStringLiteral("field_infoprotcivile"),
                    QStringLiteral("&lt;p&gt;Il C.O.C. di %1 &egrave; attivo h24 durante le allerte.&lt;/p&gt;").arg(title));
        node.insert(QStringLiteral("field_abitanti"), QStringLiteral("4.512"));
        node.insert(QStringLiteral("field_superficie"), QStringLiteral("38,6 km²"));
        node.insert(QStringLiteral("field_sindaco"), QStringLiteral("Maria Rossi"));
        node.insert(QStringLiteral("field_indirizzocasacomunale"), QStringLiteral("Piazza Municipio 1, %1").arg(title));
        node.insert(QStringLiteral("field_fax"), QStringLiteral("+39 0824 000001"));
        // For alias 62008 the first round sets field_fot1galleria to the folder's
        // 62008_galleria1.png. The alias is all digits in this branch, so it cannot bring a "%"
        // marker that the second arg would fill.
        for (int i = 1; i <= 4; ++i)
            node.insert(QStringLiteral("field_fot%1galleria").arg(i),
                        FolderMark + QStringLiteral("sites/default/files/%1_galleria%2.png").arg(alias).arg(i));
    } else if (const auto m = news.match(alias); m.hasMatch()) {
        node.insert(QStringLiteral("field_video"), QStringLiteral("dQw4w9WgXcQ"));
        node.insert(QStringLiteral("field_thumbnail"), QStringLiteral("1"));
        // Replaces the description set above. The markup is escaped twice here: one decoding turns
        // "&amp;lt;p" into "&lt;p", and only a second one gives the tag.
        node.insert(QStringLiteral("description"),
                    QStringLiteral("&amp;lt;p&amp;gt;Comunicazione del Sindaco di %1: domani scuole aperte, "
                                   "prudenza sulle strade.&amp;lt;/p&amp;gt;")
                        .arg(m.captured(1)));
    }
    return node;
}

} // namespace

Content::Content(HttpServer &server)
    : QObject(&server)
{
    // The fixed nodes, then the mayor's news of every municipality ("<name>_<id>").
    for (const QString &name : {QStringLiteral("nodes.json"), QStringLiteral("news.json")}) {
        QFile file(QStringLiteral(":/sandbox/content/") + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Where both files name an alias, the node of news.json replaces the earlier one, as it is
        // read second.
        const QJsonObject nodes = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = nodes.begin(); it != nodes.end(); ++it)
            m_fixed.insert(it.key(), it.value());
    }

    server.route(QString::fromLatin1(ViewPath), [this](const HttpRequest &request) {
        const QString alias = request.query.queryItemValue(QStringLiteral("node_alias"), QUrl::FullyDecoded);
        const QString jsonstar = request.query.queryItemValue(QStringLiteral("jsonstar"), QUrl::FullyDecoded);
        // Tested in the route and not in node, so a direct call of node with this alias does not
        // fail.
        if (alias == FailingAlias)
            return HttpResponse::json(R"({"error":"node unavailable"})", 500);
        return HttpResponse::json(QJsonDocument(node(alias, jsonstar, baseOf(request))).toJson(QJsonDocument::Compact));
    });
    server.route(QStringLiteral("/Nodaris/sites/default/files/"), [](const HttpRequest &request) {
        // The gallery opens NAME.crop_display.EXT, the full-size cut of the photo NAME.
        static const QRegularExpression crop(QStringLiteral("\\.crop_display.*$"));
        // Keeps the last path segment and cuts the crop suffix: "piazza.jpg.crop_display.jpg" is
        // looked up as "piazza.jpg", so the cut and the photo share one file.
        const QString name = request.path.section(QLatin1Char('/'), -1).remove(crop);
        // The place photos drawn by scripts/draw-place-photos; any other name gets a drawn picture.
        QFile photo(QStringLiteral(":/sandbox/content/photos/") + name);
        // An empty name, from a path ending in "/", would point at the resource folder itself; it
        // goes on to the drawn picture.
        if (!name.isEmpty() && photo.open(QIODevice::ReadOnly))
            return HttpResponse{200, "image/jpeg", photo.readAll()};
        // The municipalities' coats of arms drawn by scripts/draw-comuni-cards.
        QFile logo(QStringLiteral(":/sandbox/content/logos/") + name);
        if (!name.isEmpty() && logo.open(QIODevice::ReadOnly))
            return HttpResponse::png(logo.readAll());
        // The drawing depends on nothing but the name, so the name is enough as its key.
        return HttpResponse::png(drawnOnce(name, [&] { return picture(name); }));
    });
    server.route(QStringLiteral("/Nodaris/meteo/"), [](const HttpRequest &) {
        return HttpResponse::html("<!doctype html><meta charset=utf-8><title>Previsioni meteo</title>"
                                  "<h1>Previsioni meteo</h1><p>Sereno o poco nuvoloso.</p>");
    });
}

Content *Content::of(HttpServer &server)
{
    // Relies on the constructor having made the server the parent; gives null if the server has no
    // Content.
    return server.findChild<Content *>(QString(), Qt::FindDirectChildrenOnly);
}

QJsonObject Content::node(const QString &alias, const QString &jsonstar, const QString &baseUrl) const
{
    const QString folder = baseUrl + QStringLiteral("/Nodaris/");
    // Comes before the level test below, so that a level alias listed among the fixed nodes is
    // answered with its node and not with "KO".
    if (m_fixed.contains(alias))
        return withFolder(m_fixed.value(alias).toObject(), folder);
    // Alert levels outside 0 to 3, and no alias at all, name no node.
    static const QRegularExpression level(QStringLiteral("^(idro|idra|tempo|vento|mare|neve|ghiaccio)_L"));
    // The pattern has no end anchor: whatever follows "_L" is refused. The refusal travels in the
    // JSON status, without the error code that the failing alias gets.
    if (alias.isEmpty() || level.match(alias).hasMatch())
        return QJsonObject{{QStringLiteral("status"), QStringLiteral("KO")}};
    return withFolder(generic(alias, jsonstar), folder);
}

namespace {

// A map-legend swatch: the zone's fill colour, hatched as the map draws the zone class.
QImage legendSwatch(const QString &name)
{
    // Must match the whole name; for another name the null image tells picture to try the next
    // source.
    static const QRegularExpression legend(QStringLiteral("^ZoneRisc(Allagamento|Frana)_legenda(\\d+)\\.png$"));
    const QRegularExpressionMatch m = legend.match(name);
    if (!m.hasMatch())
        return {};
    const bool flood = m.captured(1) == QLatin1String("Allagamento");
    // Keeps the index k - 1 inside the four colours: "legenda0" is drawn as class 1 and "legenda9"
    // as class 4. A number too big for int converts to 0 and so also becomes class 1.
    const int k = qBound(1, m.captured(2).toInt(), 4);
    static const QColor floods[] = {QColor(0xB3, 0xDD, 0xF5), QColor(0x5A, 0xA9, 0xE6), QColor(0x1C, 0x5F, 0xB8),
                                    QColor(0x0B, 0x2E, 0x63)};
    static const QColor slides[] = {QColor(0xF7, 0xE0, 0x6B), QColor(0xF2, 0xA1, 0x3B), QColor(0xD9, 0x4A, 0x2B),
                                    QColor(0x7A, 0x1F, 0x12)};
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
    painter.setBrush(flood ? floods[k - 1] : slides[k - 1]);
    painter.drawRoundedRect(QRectF(6, 6, 84, 84), 8, 8);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 3));
    // The number of stripes tells the class, each 16 pixels above the one before: class 2 has
    // stripes starting at y = 70 and y = 54.
    for (int line = 0; line < k; ++line)
        painter.drawLine(QPointF(14, 70 - line * 16), QPointF(82, 70 - line * 16 - 20));
    return image;
}

} // namespace

QByteArray Content::picture(const QString &name)
{
    // Legend first, then guide picture; a null image from both leaves the name to the landscape
    // below.
    QImage drawn = legendSwatch(name);
    if (drawn.isNull())
        drawn = guidePicture(name);
    if (!drawn.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        drawn.save(&buffer, "PNG");
        return png;
    }
    // A landscape in colours drawn from the name, so that each picture looks its own.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The cast matters where char is signed: byte 200 would read as -56, which is no valid hue.
    // Being at most 255, a byte passes the remainder unchanged.
    const QColor sky = QColor::fromHsv(uchar(hash.at(0)) % 360, 90, 230);
    const QColor land = QColor::fromHsv(uchar(hash.at(1)) % 360, 150, 150);
    QImage image(480, 270, QImage::Format_RGB32);
    image.fill(sky);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    painter.drawEllipse(QPointF(360, 70), 36, 36);
    painter.setBrush(land);
    // Gives 90 to 169, so byte 200 puts the summit at 130. Since y grows downwards, even 169 stays
    // above the slope's ends at 190 and 200.
    const int peak = 90 + uchar(hash.at(2)) % 80;
    painter.drawPolygon(
        QPolygonF{QPointF(0, 270), QPointF(0, 190), QPointF(140, peak), QPointF(300, 200), QPointF(480, 150), QPointF(480, 270)});
    // Ends the painting before the image is encoded, as the painter would otherwise still be
    // active on it.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
