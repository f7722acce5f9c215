#include "screens/webpage/WebPage.h"

#include "core/Allodra.h"
#include "platform/UrlOpener.h"
#include "platform/WebViewSupport.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// Whether `import QtWebView` resolves in this engine; asked once, the answer does not change.
bool webViewModuleImportable(QQmlEngine *engine)
{
    static int known = -1;
    if (known < 0 && engine) {
        QQmlComponent probe(engine);
        probe.setData("import QtQml\nimport QtWebView\nQtObject {}\n", QUrl());
        known = probe.isReady() ? 1 : 0;
    }
    return known == 1;
}

bool browserMayOpen(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

WebPage::WebPage(QObject *parent)
    : QObject(parent)
{
}

void WebPage::setApp(Allodra *app)
{
    if (m_app == app)
        return;
    m_app = app;
    emit appChanged();
    openInBrowser();
}

void WebPage::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    m_url = url;
    m_openedInBrowser = false;
    emit urlChanged();
    emit openedInBrowserChanged();
    openInBrowser();
}

void WebPage::setBrowserUrl(const QUrl &url)
{
    if (m_browserUrl == url)
        return;
    m_browserUrl = url;
    emit browserUrlChanged();
}

void WebPage::componentComplete()
{
    m_complete = true;
    decide();
    openInBrowser();
}

void WebPage::decide()
{
    const bool available = WebViewSupport::started() && WebViewSupport::platformShowsWindows(QGuiApplication::platformName())
                           && webViewModuleImportable(qmlEngine(this));
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}

void WebPage::engineFailed()
{
    if (!m_available)
        return;
    m_available = false;
    emit availableChanged();
    openInBrowser();
}

void WebPage::openInBrowser()
{
    // Once the bindings have settled: the page and its browser address change together.
    if (m_openPending)
        return;
    m_openPending = true;
    QMetaObject::invokeMethod(this, &WebPage::openNow, Qt::QueuedConnection);
}

void WebPage::openNow()
{
    m_openPending = false;
    if (!m_complete || m_available || !m_app || m_url.isEmpty() || m_openedInBrowser)
        return;
    // Only web pages go to the browser: the address comes from settings or content.
    const QUrl target = m_browserUrl.isEmpty() ? m_url : m_browserUrl;
    if (!browserMayOpen(target) || !m_app->urlOpener().openUrl(target)) {
        emit failed();
        return;
    }
    m_openedInBrowser = true;
    emit openedInBrowserChanged();
}
