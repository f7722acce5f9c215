#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class Allodra;

// The decisions behind a web page view drawn over the app: whether the web view can start
// here (Qt WebView started, a platform with real windows, its QML module importable), and,
// where it cannot, the page handed to the system browser instead.
class WebPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("core/Allodra.h")
    Q_PROPERTY(Allodra *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY urlChanged)
    // What the browser opens when the web view cannot start; the page itself when empty.
    Q_PROPERTY(QUrl browserUrl READ browserUrl WRITE setBrowserUrl NOTIFY browserUrlChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool openedInBrowser READ openedInBrowser NOTIFY openedInBrowserChanged)
public:
    explicit WebPage(QObject *parent = nullptr);

    Allodra *app() const { return m_app; }
    void setApp(Allodra *app);
    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    bool hasPage() const { return !m_url.isEmpty(); }
    QUrl browserUrl() const { return m_browserUrl; }
    void setBrowserUrl(const QUrl &url);
    bool available() const { return m_available; }
    bool openedInBrowser() const { return m_openedInBrowser; }

    // The web view failed to come up after all: the browser takes the page.
    Q_INVOKABLE void engineFailed();

    void classBegin() override { }
    void componentComplete() override;

signals:
    void appChanged();
    void urlChanged();
    void browserUrlChanged();
    void availableChanged();
    void openedInBrowserChanged();
    // Neither the web view nor the browser can show the page.
    void failed();

private:
    void decide();
    void openInBrowser();
    void openNow();

    Allodra *m_app = nullptr;
    QUrl m_url;
    QUrl m_browserUrl;
    bool m_complete = false;
    bool m_available = false;
    bool m_openedInBrowser = false;
    bool m_openPending = false;
};
