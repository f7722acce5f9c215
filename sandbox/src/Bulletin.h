#pragma once

#include <QByteArray>
#include <QObject>

class HttpServer;

// The alert bulletin of the map server, "/arcgis/allodra/allerta.xml": the demo bulletin
// unless a test swaps in another one.
class Bulletin : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *Path = "/arcgis/allodra/allerta.xml";

    explicit Bulletin(HttpServer &server);
    // The bulletin of a server, for tests.
    static Bulletin *of(HttpServer &server);

    static QByteArray demo();
    void setXml(const QByteArray &xml) { m_xml = xml; }

private:
    QByteArray m_xml;
};
