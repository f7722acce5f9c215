#pragma once

#include "screens/places/MediaGridView.h"

#include <QRectF>
#include <QSizeF>
#include <QUrl>

// The video list, first view of the Video tab: the videos of the item the place details stored
// last, as a grid of the video service's thumbnails; a tap plays the one tapped.
class VideoView : public MediaGridView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaGridModel *video READ video CONSTANT)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY busyChanged)
    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY pageChanged)
    Q_PROPERTY(QUrl watchUrl READ watchUrl NOTIFY pageChanged)
    Q_PROPERTY(QRectF pageRect READ pageRect NOTIFY pageChanged)
    Q_PROPERTY(qreal stageHeight READ stageHeight WRITE setStageHeight NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal closeButtonWidth READ closeButtonWidth WRITE setCloseButtonWidth NOTIFY layoutChanged)
public:
    explicit VideoView(QObject *parent = nullptr);

    MediaGridModel *video() { return &grid(); }
    bool busyIndicatorVisible() const { return m_busy; }
    // The page in play, empty when none: the embed page the web view is to show.
    QUrl pageUrl() const { return m_page; }
    // The video's watch page, for the browser where the web view cannot start.
    QUrl watchUrl() const { return m_watch; }
    // Where the page view lies, in screen pixels.
    QRectF pageRect() const { return m_pageRect; }
    // What the page's rectangle is made from, in screen pixels: the window's height, this
    // view's size and the close button's width.
    qreal stageHeight() const { return m_stageHeight; }
    void setStageHeight(qreal height);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF &size);
    qreal closeButtonWidth() const { return m_closeWidth; }
    void setCloseButtonWidth(qreal width);
    // Left 10; top the stage height less the view's height less 30; the view's width less the
    // close button and a margin (7 for the first page view of this list, 5 for a later one);
    // the view's height less 90.
    static QRectF pageRectangle(qreal stageHeight, const QSizeF &view, qreal closeWidth, bool firstPage);

    Q_INVOKABLE void thumbnail_clickHandler(int index);
    Q_INVOKABLE void imgCloseViewVideo_clickHandler();
    // The page has loaded, gone to the browser or failed: nothing more to wait for.
    Q_INVOKABLE void page_loadedHandler();
    Q_INVOKABLE void viewHidden();
    void closeYouTubePlayer();

signals:
    void pageChanged();
    void busyChanged();
    void layoutChanged();

protected:
    // `createTumbnail`: the cells of the item's videos.
    QList<MediaGridModel::Cell> cells() const override;
    void listen() override;
    void created() override;
    bool swipesHandled() const override { return m_swipes; }
    void beforeSwipe() override { releasePage(); }

private:
    void releasePage();
    void setBusy(bool busy);

    bool m_busy = false;
    QString _previewState;
    QUrl m_page;
    QUrl m_watch;
    QRectF m_pageRect;
    qreal m_stageHeight = 0;
    QSizeF m_viewSize;
    qreal m_closeWidth = 0;
    int m_pagesMade = 0;
    bool m_swipes = true;
};
