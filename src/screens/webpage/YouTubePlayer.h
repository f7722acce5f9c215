#pragma once

#include "screens/shell/ViewBase.h"
#include "screens/webpage/PlayerComponent.h"

#include <QPointer>
#include <QSizeF>

// The player view: the video service's own player component around the video of its payload,
// with back, play and pause. The component is loaded anew each time the view is shown, and
// disposed of when it is hidden, whatever it had come to by then.
class YouTubePlayer : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerComponent *component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY playerChanged)
    Q_PROPERTY(bool containerVisible READ containerVisible NOTIFY playerChanged)
    Q_PROPERTY(QUrl watchUrl READ watchUrl CONSTANT)
    Q_PROPERTY(QString btnBackPicture READ btnBackPicture CONSTANT)
    Q_PROPERTY(QString btnPlayPicture READ btnPlayPicture CONSTANT)
    Q_PROPERTY(QString btnPausePicture READ btnPausePicture CONSTANT)
public:
    explicit YouTubePlayer(QObject *parent = nullptr);

    PlayerComponent *component() const { return m_component; }
    void setComponent(PlayerComponent *component);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF &size);
    bool busyIndicatorVisible() const { return m_busy; }
    bool containerVisible() const { return m_container; }
    // The video's own page, for a machine where the component cannot be shown.
    QUrl watchUrl() const;
    QString btnBackPicture() const { return QStringLiteral("assets/low-res/back.png"); }
    QString btnPlayPicture() const { return QStringLiteral("assets/low-res/play.png"); }
    QString btnPausePicture() const { return QStringLiteral("assets/low-res/pause.png"); }

    Q_INVOKABLE void btnPlay_clickHandler();
    Q_INVOKABLE void btnPause_clickHandler();
    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void viewHidden();

signals:
    void componentChanged();
    void viewSizeChanged();
    void playerChanged();

protected:
    void creationComplete() override;

private:
    void activate();
    void component_loadedHandler();
    void component_eventHandler(const QString &name, const QString &data);
    void onReady();
    void closeYouTubePlayer();
    void dispose();
    void call(const QString &operation, const QStringList &arguments = {});
    void setBusy(bool busy);

    QPointer<PlayerComponent> m_component;
    QSizeF m_viewSize;
    bool m_loading = false;   // load asked for, not yet unloaded
    bool m_loaded = false;    // the component is there: a player exists
    bool m_listening = false; // to the component's events
    bool m_ready = false;
    bool m_container = false;
    bool m_busy = true;
    bool m_disposed = false;
    QMetaObject::Connection m_loadedConnection;
    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_elsewhereConnection;
};
