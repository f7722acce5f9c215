#pragma once

#include "views/MediaGridModel.h"
#include "views/ViewBase.h"

#include <QJsonObject>
#include <QUrl>

// The video list, first view of the Video tab: the videos of the item the place details stored
// last, as a grid of the video service's thumbnails; a tap plays the one tapped.
class VideoView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaGridModel *video READ video CONSTANT)
    Q_PROPERTY(qreal gridHeight READ gridHeight WRITE setGridHeight NOTIFY gridHeightChanged)
    Q_PROPERTY(bool busyIndicatorsVisible READ busyIndicatorsVisible NOTIFY busyIndicatorsVisibleChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY pageChanged)
    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY pageChanged)
    Q_PROPERTY(QString closePicture READ closePicture CONSTANT)
public:
    explicit VideoView(QObject *parent = nullptr);

    MediaGridModel *video() { return &m_video; }
    qreal gridHeight() const { return m_gridHeight; }
    void setGridHeight(qreal height);
    bool busyIndicatorsVisible() const { return m_busyIndicators; }
    bool busyIndicatorVisible() const { return m_busy; }
    // The page in play, empty when none: the embed page the web view is to show.
    QUrl pageUrl() const { return m_page; }
    QString closePicture() const { return QStringLiteral("assets/low-res/close.png"); }

    void createTumbnail();
    Q_INVOKABLE void thumbnail_clickHandler(int index);
    Q_INVOKABLE void thumbnail_completeHandler();
    Q_INVOKABLE void imgCloseViewVideo_clickHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);
    Q_INVOKABLE void viewHidden();
    void closeYouTubePlayer();

signals:
    void gridHeightChanged();
    void busyIndicatorsVisibleChanged();
    void pageChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    void listenForSwipes(bool listen);
    void releasePage();

    MediaGridModel m_video;
    QJsonObject m_item;
    qreal m_gridHeight = 0;
    bool m_busyIndicators = true;
    bool m_busy = false;
    QString _previewState;
    QUrl m_page;
    QMetaObject::Connection m_swipes;
};
