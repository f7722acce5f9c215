#pragma once

#include "core/ContentFetch.h"
#include "screens/places/MediaGridModel.h"
#include "screens/shell/ViewBase.h"

#include <QJsonObject>

// The frame the photo gallery and the video list share: the grid built from the place's item
// (the one the place details stored, or asked again when the store holds another node's), its
// busy indicators, what it says when there is nothing to show, the information tabs' buttons
// hidden, and the swipes that move its tab's stack while nothing covers the grid.
class MediaGridView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of GalleriaView and VideoView")
    Q_PROPERTY(qreal gridHeight READ gridHeight WRITE setGridHeight NOTIFY gridHeightChanged)
    Q_PROPERTY(bool busyIndicatorsVisible READ busyIndicatorsVisible NOTIFY busyIndicatorsVisibleChanged)
    Q_PROPERTY(QString closePicture READ closePicture CONSTANT)
    Q_PROPERTY(ContentFetch *content READ content CONSTANT)
    // "Nessuna foto" or "Nessun video" once the item is in and holds none; empty otherwise.
    Q_PROPERTY(QString emptyNotice READ emptyNotice NOTIFY gridChanged)
public:
    qreal gridHeight() const { return m_gridHeight; }
    // The grid follows the height of its area, which the layout knows.
    void setGridHeight(qreal height);
    bool busyIndicatorsVisible() const { return m_busyIndicators; }
    QString closePicture() const { return QStringLiteral("assets/low-res/close.png"); }
    ContentFetch *content() const { return m_content; }
    QString emptyNotice() const;

    // Any thumbnail has loaded: every busy indicator of the grid goes.
    Q_INVOKABLE void thumbnail_completeHandler();
    // A thumbnail could not load: when none of the grid can, the indicators stop as well.
    Q_INVOKABLE void thumbnail_errorHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

signals:
    void gridHeightChanged();
    void busyIndicatorsVisibleChanged();
    void gridChanged();

protected:
    // `viewName`: what "previusStateInformazioni" holds while this view is shown; `emptyText`
    // what it says when the place has nothing for it.
    MediaGridView(const QString &title, const QString &viewName, const QString &emptyText, QObject *parent);

    void initialise() override;
    void creationComplete() override;

    MediaGridModel &grid() { return m_grid; }
    const QJsonObject &item() const { return m_item; }
    void buildGrid();
    void hideTabButtons();

    // The cells for the item and the grid's height.
    virtual QList<MediaGridModel::Cell> cells() const = 0;
    // Before the grid is built at creation: the view's own listeners.
    virtual void listen() { }
    // After creation.
    virtual void created() { }
    // Whether a swipe moves the tab's stack now; `beforeSwipe` runs first when it does.
    virtual bool swipesHandled() const { return true; }
    virtual void beforeSwipe() { }

private:
    void takeItem();
    void popolateInfo(const QJsonValue &decoded);

    QString m_viewName;
    QString m_emptyText;
    ContentFetch *m_content;
    MediaGridModel m_grid;
    QJsonObject m_item;
    qreal m_gridHeight = 0;
    bool m_busyIndicators = true;
    int m_failedThumbnails = 0;
};
