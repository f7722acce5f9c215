#pragma once

#include "core/ContentFetch.h"
#include "screens/places/PhotoViewer.h"
#include "screens/places/PlaceRoute.h"
#include "screens/shell/ViewBase.h"

#include <QJsonValue>
#include <QPointer>
#include <QSizeF>

#include <memory>

class ContentFetch;
class LocationSensor;

struct BusEvent;

// The place details, first view of the Info tab: one place's photo, description and, by kind,
// its address and route button or its web site; the photo opens full-size in the viewer.
class InfoView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString foto READ foto NOTIFY infoChanged)
    // The picture to load: none where the content has none (a folder URL). Not tied to the
    // load's outcome, so that its end does not re-read the source.
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY infoChanged)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY infoChanged)
    Q_PROPERTY(QString indirizzo READ indirizzo NOTIFY infoChanged)
    Q_PROPERTY(QString sito READ sito NOTIFY infoChanged)
    // The photo's load and the route button change apart: each wakes only its own bindings.
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY photoStateChanged)
    Q_PROPERTY(bool txtNoPhotoVisible READ txtNoPhotoVisible NOTIFY photoStateChanged)
    Q_PROPERTY(bool btnSearchRouteVisible READ btnSearchRouteVisible NOTIFY routeChanged)
    Q_PROPERTY(QString routePicture READ routePicture NOTIFY routeChanged)
    Q_PROPERTY(PlaceRoute *route READ route NOTIFY routeChanged)
    Q_PROPERTY(QString closePicture READ closePicture CONSTANT)
    Q_PROPERTY(bool groupPhotoVisible READ groupPhotoVisible NOTIFY viewerChanged)
    Q_PROPERTY(PhotoViewer *photoView READ photoView NOTIFY viewerChanged)
    Q_PROPERTY(QString placeState READ placeState NOTIFY currentStateChanged)
    // Names of the place state's controls, each a plain string: bindings read one, not a list.
    Q_PROPERTY(QString photoName READ photoName NOTIFY currentStateChanged)
    Q_PROPERTY(QString busyName READ busyName NOTIFY currentStateChanged)
    Q_PROPERTY(QString textName READ textName NOTIFY currentStateChanged)
    Q_PROPERTY(QString addressName READ addressName NOTIFY currentStateChanged)
    Q_PROPERTY(QString routeName READ routeName NOTIFY currentStateChanged)
    Q_PROPERTY(ContentFetch *content READ content CONSTANT)
public:
    explicit InfoView(QObject *parent = nullptr);
    ~InfoView() override;

    QString foto() const { return m_foto; }
    QString descrizione() const { return m_descrizione; }
    QString indirizzo() const { return m_indirizzo; }
    QString sito() const { return m_sito; }
    bool busyIndicatorVisible() const { return m_busy; }
    bool txtNoPhotoVisible() const { return m_noPhoto; }
    QString photoSource() const { return m_photoAbsent ? QString() : m_foto; }
    bool btnSearchRouteVisible() const { return m_routeVisible; }
    QString routePicture() const { return m_routePicture; }
    PlaceRoute *route() const { return m_route; }
    QString closePicture() const { return QStringLiteral("assets/low-res/close.png"); }
    bool groupPhotoVisible() const { return m_groupPhotoVisible; }
    PhotoViewer *photoView() const { return m_photoView; }
    ContentFetch *content() const { return m_content; }
    // The place state whose controls show: the current one, or the one the viewer returns to.
    QString placeState() const;
    // Names of the place state's controls: photo, busy indicator, description, address, route
    // ("" where the state has none).
    QString photoName() const;
    QString busyName() const;
    QString textName() const;
    QString addressName() const;
    QString routeName() const;

    QString sorgente;
    QString idElement;
    QString titolo;
    QJsonValue decodedRest;

    // Until the location port lands, tests and the composition root may hand their own.
    void setLocationSensor(std::shared_ptr<LocationSensor> sensor);

    Q_INVOKABLE void switchState(const QString &kind);
    void callRestService();
    void popolateInfo(const QJsonValue &decoded);
    void showInfo(const BusEvent &event);
    void showBtnSearchRoute();
    void save();

    // A tap on the state's photo, with the thumbnail's natural size (empty while unknown).
    Q_INVOKABLE void ShowPhotoViewr(const QString &url, const QSizeF &thumbnail = QSizeF());
    Q_INVOKABLE void imgCloseViewPhoto_clickHandler();
    Q_INVOKABLE void btnSearchRoute_clickHandler();
    Q_INVOKABLE void txtSitoInternet_clickHandler();
    Q_INVOKABLE void photo_completeHandler();
    // The state's photo did not load.
    Q_INVOKABLE void photo_errorHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

signals:
    void infoChanged();
    void photoStateChanged();
    void routeChanged();
    void viewerChanged();

protected:
    void initialise() override;
    void creationComplete() override;
    // However the view is left, its viewer closes: a photo left open would keep the tabs' swipes off.
    void viewLeft() override { imgCloseViewPhoto_clickHandler(); }

private:
    bool take(const QString &payload);
    void clearControls();
    // Whether the route button shows for the place state; true when that changed.
    bool updateRouteVisible();
    void setBusy(bool busy);
    void listenForSwipes(bool listen);
    void dispatchButtons(bool show);
    void requestFailed();

    QString m_foto;
    QString m_descrizione;
    QString m_indirizzo;
    QString m_sito;
    bool m_busy = false;
    bool m_noPhoto = false;
    bool m_photoAbsent = false; // the content names no picture
    bool m_routeVisible = false;
    QString m_routePicture;
    PlaceRoute *m_route = nullptr;
    bool m_groupPhotoVisible = false;
    bool _returnToShowInfo = false;
    QString _previewState;
    QString _photoUrlSelected;
    QPointer<PhotoViewer> m_photoView;
    ContentFetch *m_content;
    QString m_answeredAlias; // the node decodedRest answers
    std::shared_ptr<LocationSensor> m_sensor;
    QMetaObject::Connection m_swipes;
};
