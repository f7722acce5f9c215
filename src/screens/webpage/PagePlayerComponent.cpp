/*
 * Drives a player inside a web page by asking for scripts to be run and by turning the page's JSON
 * reports into signals. load sets the source, but calls are dropped, not queued, until
 * page_loadedHandler marks the page loaded. unload clears both, after which late reports from the
 * page are ignored.
 */
#include "screens/webpage/PagePlayerComponent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QStringList Operations = {QStringLiteral("setSize"),    QStringLiteral("cueVideoById"), QStringLiteral("playVideo"),
                                QStringLiteral("pauseVideo"), QStringLiteral("stopVideo"),    QStringLiteral("destroy")};

// Borrows the JSON writer for quoting and escaping: a"b is written as ["a\"b"], and cutting the
// first and last characters leaves a string literal.
QString literal(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

PagePlayerComponent::PagePlayerComponent(QObject *parent)
    : PlayerComponent(parent)
{
}

void PagePlayerComponent::load(const QUrl &url)
{
    m_loaded = false;
    m_source = url;
    emit sourceChanged();
}

void PagePlayerComponent::unload()
{
    m_loaded = false;
    if (m_source.isEmpty())
        return;
    m_source.clear();
    emit sourceChanged();
}

QString PagePlayerComponent::operationScript(const QString &operation, const QStringList &arguments)
{
    if (!Operations.contains(operation))
        return QString();
    QStringList values;
    for (const QString &argument : arguments)
        values.append(literal(argument));
    // The two-argument arg fills both places in one pass, so a %1 inside a value stays as it is.
    // setSize with 640 and 360 calls setSize("640","360").
    return QStringLiteral("try { window.player.%1(%2); } catch (e) {}").arg(operation, values.join(QLatin1Char(',')));
}

void PagePlayerComponent::call(const QString &operation, const QStringList &arguments)
{
    const QString script = operationScript(operation, arguments);
    if (m_loaded && !script.isEmpty())
        emit scriptRequested(script);
}

void PagePlayerComponent::page_loadedHandler()
{
    // A page that loads again (or late, after an unload) is not a second component.
    if (m_loaded || m_source.isEmpty())
        return;
    m_loaded = true;
    emit loaded();
}

void PagePlayerComponent::page_eventsHandler(const QString &json)
{
    if (!m_loaded)
        return;
    // Text that does not parse as a JSON array gives an empty list, and so no events.
    const QJsonArray events = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue &value : events) {
        const QJsonObject e = value.toObject();
        const QString name = e.value(QLatin1String("name")).toString();
        if (!name.isEmpty())
            emit event(name, e.value(QLatin1String("data")).toString());
        if (!m_loaded) // unloaded by one of the events' listeners
            return;
    }
}

void PagePlayerComponent::page_inBrowserHandler()
{
    if (!m_source.isEmpty())
        emit shownElsewhere();
}
