#include "screens/webpage/YouTubePlayer.h"
#include "core/BusEvents.h"

#include "core/Allodra.h"
#include "domain/MediaGrid.h"
#include "screens/shell/ViewStack.h"

#include <QUrlQuery>

namespace {

const QString CloseYouTubePlayer = BusEvents::closeYouTubePlayer;

} // namespace

YouTubePlayer::YouTubePlayer(QObject *parent)
    : ViewBase(parent)
{
}

void YouTubePlayer::setComponent(PlayerComponent *component)
{
    if (m_component == component)
        return;
    disconnect(m_loadedConnection);
    disconnect(m_eventConnection);
    disconnect(m_elsewhereConnection);
    m_component = component;
    if (m_component) {
        m_loadedConnection = connect(m_component, &PlayerComponent::loaded, this, &YouTubePlayer::component_loadedHandler);
        m_elsewhereConnection = connect(m_component, &PlayerComponent::shownElsewhere, this, [this] { setBusy(false); });
    }
    emit componentChanged();
}

void YouTubePlayer::setViewSize(const QSizeF &size)
{
    if (m_viewSize == size)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
}

QUrl YouTubePlayer::watchUrl() const
{
    return app() ? MediaGrid::watchUrl(app()->settings().videoWebHost, payload()) : QUrl();
}

void YouTubePlayer::creationComplete()
{
    activate();
}

void YouTubePlayer::activate()
{
    if (navigator()) {
        navigator()->setActionBarVisible(true);
        navigator()->setTabBarVisible(false);
    }
    app()->dispatchEvent(BusEvents::hideBtnReturnHome);
    if (!m_component)
        return;
    QUrl url = app()->settings().videoWebHost;
    url.setPath(url.path() + QStringLiteral("/apiplayer"));
    url.setQuery(QStringLiteral("version=3"));
    m_loading = true;
    m_component->load(url);
}

void YouTubePlayer::component_loadedHandler()
{
    // A component that arrives after the view has gone is left alone.
    if (m_disposed || !m_loading || m_loaded)
        return;
    m_loaded = true;
    m_listening = true;
    m_eventConnection = connect(m_component, &PlayerComponent::event, this, &YouTubePlayer::component_eventHandler);
    app()->bus().addEventListener(CloseYouTubePlayer, this, CloseYouTubePlayer,
                                  [this](const BusEvent &) { closeYouTubePlayer(); });
    // Any other video in play stops.
    app()->dispatchEvent(CloseYouTubePlayer);
}

void YouTubePlayer::component_eventHandler(const QString &name, const QString &)
{
    if (!m_listening)
        return;
    // "onError" and "onStateChange" change nothing here.
    if (name == QLatin1String("onReady"))
        onReady();
}

void YouTubePlayer::onReady()
{
    if (m_ready)
        return;
    m_ready = true;
    call(QStringLiteral("setSize"), {QString::number(qRound(m_viewSize.width())), QString::number(qRound(m_viewSize.height()))});
    m_container = true;
    m_busy = false;
    emit playerChanged();
    call(QStringLiteral("cueVideoById"), {payload()});
}

void YouTubePlayer::btnPlay_clickHandler()
{
    if (m_ready && !m_disposed)
        call(QStringLiteral("playVideo"));
}

void YouTubePlayer::btnPause_clickHandler()
{
    if (m_ready && !m_disposed)
        call(QStringLiteral("pauseVideo"));
}

void YouTubePlayer::closeYouTubePlayer()
{
    if (m_loaded && !m_disposed)
        call(QStringLiteral("stopVideo"));
}

void YouTubePlayer::btnBack_clickHandler()
{
    if (navigator()) {
        navigator()->setActionBarVisible(false);
        navigator()->popToFirst(Transition{Transition::Right, false, 0});
    }
    app()->dispatchEvent(CloseYouTubePlayer);
}

void YouTubePlayer::viewHidden()
{
    if (m_disposed)
        return;
    app()->dispatchEvent(BusEvents::showBtnReturnHome);
    dispose();
    if (navigator()) {
        navigator()->setActionBarVisible(false);
        navigator()->setTabBarVisible(true);
    }
}

// In this order, each step only for what exists: the view may be left before its component
// has loaded, or before the player is ready.
void YouTubePlayer::dispose()
{
    if (m_listening) {
        m_listening = false;
        disconnect(m_eventConnection);
    }
    app()->dispatchEvent(CloseYouTubePlayer);
    app()->dispatchEvent(BusEvents::showBtnReturnHome);
    if (m_loaded) {
        call(QStringLiteral("stopVideo"));
        call(QStringLiteral("destroy"));
    }
    m_disposed = true;
    if (m_container) {
        m_container = false;
        emit playerChanged();
    }
    if (m_loading && m_component) {
        m_loading = false;
        m_component->unload();
    }
}

void YouTubePlayer::call(const QString &operation, const QStringList &arguments)
{
    if (m_component)
        m_component->call(operation, arguments);
}

void YouTubePlayer::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit playerChanged();
}
