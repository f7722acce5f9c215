#pragma once

#include "screens/webpage/PlayerComponent.h"

// The player component in a web page view: the layout shows `source`, runs the scripts this
// asks for in the page, and hands back the page's loading and the events it takes from it.
class PagePlayerComponent : public PlayerComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
public:
    explicit PagePlayerComponent(QObject *parent = nullptr);

    QUrl source() const { return m_source; }
    void load(const QUrl &url) override;
    void unload() override;
    void call(const QString &operation, const QStringList &arguments = {}) override;

    // The script that hands over the events the page has queued, as a JSON list.
    Q_INVOKABLE static QString takeEventsScript() { return QStringLiteral("window.takeEvents ? window.takeEvents() : '[]'"); }
    // The script for one operation: the arguments as JSON string literals, so that no value
    // can add code; a failing call is caught in the page.
    static QString operationScript(const QString &operation, const QStringList &arguments);

    Q_INVOKABLE void page_loadedHandler();
    Q_INVOKABLE void page_eventsHandler(const QString &json);
    Q_INVOKABLE void page_inBrowserHandler();

signals:
    void sourceChanged();
    void scriptRequested(const QString &script);

private:
    QUrl m_source;
    bool m_loaded = false;
};
