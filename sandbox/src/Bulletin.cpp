/*
 * Answers the bulletin's path with the XML in m_xml, which starts as the embedded demo and is read
 * at each request, so a swapped text shows at once.
 */
#include "Bulletin.h"

#include "HttpServer.h"

#include <QFile>

Bulletin::Bulletin(HttpServer &server)
    : QObject(&server)
    , m_xml(demo())
{
    server.route(QString::fromLatin1(Path), [this](const HttpRequest &) { return HttpResponse::xml(m_xml); });
}

Bulletin *Bulletin::of(HttpServer &server)
{
    return server.findChild<Bulletin *>(QString(), Qt::FindDirectChildrenOnly);
}

QByteArray Bulletin::demo()
{
    QFile file(QStringLiteral(":/sandbox/allerta/allerta.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
