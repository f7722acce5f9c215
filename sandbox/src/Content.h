#pragma once

#include <QJsonObject>
#include <QObject>

class HttpServer;
struct HttpRequest;

// The content server: nodes by alias at "/Nodaris/admin/call_rest/view", their pictures under
// "/Nodaris/sites/default/files/" and the weather pages under "/Nodaris/meteo/".
class Content : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *ViewPath = "/Nodaris/admin/call_rest/view";

    explicit Content(HttpServer &server);
    static Content *of(HttpServer &server);

    // The node answered for an alias, with the content folder URL of the given base.
    QJsonObject node(const QString &alias, const QString &jsonstar, const QString &baseUrl) const;
    // Replaces or adds a node, for tests.
    void setNode(const QString &alias, const QJsonObject &node) { m_fixed.insert(alias, node); }

    static QByteArray picture(const QString &name);

private:
    QJsonObject m_fixed;
};
