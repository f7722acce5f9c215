/*
 * Declares what the layout and the parts can do with the map home. The layout binds the properties
 * and calls the invokable handlers, while the parts reach the view through the HomeFrame
 * overrides. Both routes end in the private fields, and related fields share one change signal, so
 * a handler sets them all before it emits. The parts do not exist until an app is set, so the
 * accessors that hand them out depend on that having happened.
 */
#pragma once

#include "domain/StoredChoice.h"
#include "screens/home/HomeControls.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/HomePictures.h"
#include "screens/shell/ViewBase.h"

#include <QStringList>
#include <QVariantMap>

// Pointers and references are all this header needs of these types. The code moc generates needs
// the full type of those used as properties, which is what the Q_MOC_INCLUDE lines below supply.
class ClockTimer;
class HomeAlerts;
class HomeConfiguration;
class HomeConnectivity;
class HomeLocation;
class HomeMapLayers;
class HomeMunicipalities;
class HomeRegistration;
class HomeResources;
class HomeRisks;
class HomeStartupContent;
class MapModel;
class MessageBox;
struct LayerRecord;

// The map home: owner of the frame its parts share (states, start-up order, message boxes,
// status row, stored choice, main buttons) and the one place that wires the parts together.
class BasicMapHomeView : public ViewBase, public HomeFrame
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/shell/MessageBox.h")
    Q_MOC_INCLUDE("screens/home/HomeAlerts.h")
    Q_MOC_INCLUDE("map/MapModel.h")
    Q_MOC_INCLUDE("screens/home/HomeMunicipalities.h")
    Q_MOC_INCLUDE("screens/home/HomeResources.h")
    Q_MOC_INCLUDE("screens/home/HomeRisks.h")
    Q_MOC_INCLUDE("screens/home/HomeLocation.h")
    Q_PROPERTY(HomeControls visibility READ visibility NOTIFY currentStateChanged)
    // One of the citizen's places under an orange or red alert, said in one line; empty otherwise.
    Q_PROPERTY(QString safetyLine READ safetyLine NOTIFY safetyLineChanged)
    Q_PROPERTY(HomeControls enabledControls READ enabledControls NOTIFY currentStateChanged)
    Q_PROPERTY(HomePictures homePictures READ homePictures NOTIFY picturesChanged)
    Q_PROPERTY(MessageBox *titleWindow1 READ titleWindow1 CONSTANT)
    Q_PROPERTY(MessageBox *titleWindow3 READ titleWindow3 CONSTANT)
    Q_PROPERTY(bool closeButtonVisible READ closeButtonVisible NOTIFY closeButtonChanged)
    Q_PROPERTY(QString closeButtonIcon READ closeButtonIcon NOTIFY closeButtonChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY loginPanelChanged)
    Q_PROPERTY(QString lblMsgReg READ lblMsgReg NOTIFY loginPanelChanged)
    Q_PROPERTY(bool btnEntraEnabled READ btnEntraEnabled NOTIFY loginPanelChanged)
    Q_PROPERTY(bool groupMessageVisible READ groupMessageVisible NOTIFY statusRowChanged)
    Q_PROPERTY(QString lblMessage READ lblMessage NOTIFY statusRowChanged)
    Q_PROPERTY(QString txtLinkPrevisoniMeteo READ txtLinkPrevisoniMeteo NOTIFY weatherLinkChanged)
    Q_PROPERTY(bool mapLoaded READ mapLoaded NOTIFY mapLoadedChanged)
    // The parts the layout binds, under the names of their accessors.
    Q_PROPERTY(HomeAlerts *alerts MEMBER m_alerts CONSTANT)
    Q_PROPERTY(MapModel *map READ map CONSTANT)
    Q_PROPERTY(HomeMunicipalities *municipalities MEMBER m_municipalities CONSTANT)
    Q_PROPERTY(HomeResources *resources MEMBER m_resources CONSTANT)
    Q_PROPERTY(HomeRisks *risks MEMBER m_risks CONSTANT)
    Q_PROPERTY(HomeLocation *location MEMBER m_location CONSTANT)
public:
    // A state name outside this list hides and disables nothing by hiddenIn and disabledIn, but
    // the controls reserved for certain states still disappear.
    static const QStringList States;
    // A control left out of this list keeps the default value of HomeControls in both visibility
    // and enabledControls.
    static const QStringList Controls;

    explicit BasicMapHomeView(QObject *parent = nullptr);
    ~BasicMapHomeView() override;

    // This and enabledControls are worked out from the current state at each read and stored
    // nowhere, so currentStateChanged is the only signal they need.
    HomeControls visibility() const;
    HomeControls enabledControls() const;
    HomePictures homePictures() const { return HomePictures::from(pictures()); }
    // Static, as the answer depends on the state name alone; it can be asked for a state the view
    // is not in.
    static QStringList hiddenIn(const QString &state);
    static QStringList disabledIn(const QString &state);

    MessageBox *titleWindow1() const { return m_titleWindow1; }
    MessageBox *titleWindow3() const { return m_titleWindow3; }
    bool closeButtonVisible() const { return m_closeButtonVisible; }
    QString closeButtonIcon() const { return m_closeButtonIcon; }
    bool busyIndicatorVisible() const { return m_busyIndicatorVisible; }
    QString lblMsgReg() const { return m_lblMsgReg; }
    bool btnEntraEnabled() const { return m_btnEntraEnabled; }
    bool groupMessageVisible() const { return m_groupMessageVisible; }
    QString lblMessage() const { return m_lblMessage; }
    QString txtLinkPrevisoniMeteo() const { return m_txtLinkPrevisoniMeteo; }
    void setTxtLinkPrevisoniMeteo(const QString &link);
    bool mapLoaded() const { return m_mapLoaded; }

    QString originalIconClose() const { return _originalIconClose; }
    // Closing titleWindow1 exits the app.
    bool restartPending() const { return _restart; }

    // The frame the parts see.
    QString state() const override { return currentState(); }
    void setState(const QString &state) override { setCurrentState(state); }
    void setHeading(const QString &title) override { setTitle(title); }
    QString pictureOf(const QString &control) const override { return picture(control); }
    void openAlert(const QString &title, const QString &text) override;
    void openRestartAlert(const QString &title, const QString &text) override;
    void openAlertResourceNotFound() override;
    // Status row: shown with a topic; hidden by the one-shot timer.
    void showStatusRow(const QString &topic) override;
    void setStatusTopic(const QString &topic) override;
    void openInformazioni(const QString &item) override;
    // The first municipality answer while loading, or a choice in the start-up drop-down.
    void setApplicationReady() override;
    // Returns a reference to the view's own copy, so its contents change under the caller on the
    // next reload, refresh or store. Take a copy to keep the old values.
    const StoredChoice &choice() const override { return m_choice; }
    void reloadChoice() override;
    void refreshChoice() override;
    bool storeChoice(const StoredChoice &choice) override;

    void startTimer();
    // False until initialise has created the timer.
    bool statusRowTimerActive() const;
    // Hides the row without stopping the timer. If it is called 1000 ms after the row appeared, a
    // row shown right afterwards gets just the remaining 2000 ms.
    Q_INVOKABLE void timerCompleteHandler();

    Q_INVOKABLE bool stageKeyUpHandler(int key);
    Q_INVOKABLE void btnClose_clickHandler();
    Q_INVOKABLE void btnEntra_clickHandler();
    Q_INVOKABLE void btnOptions_clickHandler();
    Q_INVOKABLE void btnComune_clickHandler();
    Q_INVOKABLE void btnInfo_clickHandler();
    // "Sono al sicuro?": the citizen's places and the position, with their zones and levels.
    Q_INVOKABLE void btnSicuro_clickHandler();
    QString safetyLine() const { return m_safetyLine; }
    // A finger held on the map saves that point as the next of the citizen's places.
    Q_INVOKABLE void myMap_longPressHandler(double latitude, double longitude);
    Q_INVOKABLE void imgMenuRisorse_clickHandler();
    Q_INVOKABLE void imgInfo_clickHandler();
    Q_INVOKABLE void imgMeteo_clickHandler();
    Q_INVOKABLE void myMap_loadHandler();
    // Any of the seven alert icons.
    Q_INVOKABLE void btnAllerta_clickHandler();

    void changeIconClose();
    void restoreIconClose();
    void hideSearchResource();

    // These accessors dereference the pointers without a check, so they may be used only once
    // buildParts has run.
    HomeConfiguration &configuration() const { return *m_configuration; }
    HomeMunicipalities &municipalities() const { return *m_municipalities; }
    HomeMapLayers &mapLayers() const { return *m_mapLayers; }
    HomeResources &resources() const { return *m_resources; }
    HomeRisks &risks() const { return *m_risks; }
    HomeLocation &location() const { return *m_location; }
    HomeConnectivity &connectivity() const { return *m_connectivity; }
    HomeAlerts &alerts() const { return *m_alerts; }
    HomeRegistration &registration() const { return *m_registration; }
    HomeStartupContent &startupContent() const { return *m_startupContent; }
    MapModel *map() const;
    // The layer records of the configuration file, by position.
    const QList<LayerRecord> &configSearchLayer() const;

    using ViewBase::store;

signals:
    // Sent only when the text really changes, so two bulletins that give the same line cause one
    // update.
    void safetyLineChanged();
    void closeButtonChanged();
    void loginPanelChanged();
    void statusRowChanged();
    void weatherLinkChanged();
    void mapLoadedChanged();

protected:
    // classBegin obtains the app and has the parts built. The other two use the app without a
    // check, so they must not run on a view that has none.
    void classBegin() override;
    void initialise() override;
    void creationComplete() override;

private:
    // Does its work once and calls connectParts itself; neither should be called from anywhere
    // else, or signals would be connected twice.
    void buildParts();
    void connectParts();
    void startListening();
    void readStoredChoice();
    void registerBusListeners();
    void titleWindow1_closeHandler();
    void onConnectivityChecked(bool reachable);

    // Both boxes are children of the view and are made in its constructor, so they are valid even
    // before an app is set.
    MessageBox *m_titleWindow1;
    MessageBox *m_titleWindow3;
    // Null until initialise, which is why startTimer and statusRowTimerActive test it.
    ClockTimer *m_timer = nullptr;
    // A copy in memory of the choice in the encrypted store. Change it through storeChoice, so
    // that the two stay equal.
    StoredChoice m_choice;
    // True between openRestartAlert and the closing of its message.
    bool _restart = false;
    QString _originalIconClose;
    bool m_closeButtonVisible = false;
    QString m_closeButtonIcon;
    // Together with m_btnEntraEnabled being false, this is the waiting look of the login panel;
    // setApplicationReady switches both, and nothing switches them back.
    bool m_busyIndicatorVisible = true;
    QString m_lblMsgReg;
    bool m_btnEntraEnabled = false;
    bool m_groupMessageVisible = false;
    QString m_lblMessage;
    QString m_txtLinkPrevisoniMeteo;
    bool m_mapLoaded = false;
    // Filled only while the map has not loaded; myMap_loadHandler empties it and passes the
    // results on in order of arrival.
    QList<bool> m_checksBeforeMap;

    // The part pointers are null until buildParts sets them and do not change afterwards, which is
    // what lets the properties above be CONSTANT.
    HomeMapLayers *m_mapLayers = nullptr;
    HomeConfiguration *m_configuration = nullptr;
    HomeMunicipalities *m_municipalities = nullptr;
    HomeResources *m_resources = nullptr;
    HomeRisks *m_risks = nullptr;
    HomeLocation *m_location = nullptr;
    HomeConnectivity *m_connectivity = nullptr;
    HomeAlerts *m_alerts = nullptr;
    HomeRegistration *m_registration = nullptr;
    HomeStartupContent *m_startupContent = nullptr;
    // Empty until a bulletin puts one of the saved places under an alert.
    QString m_safetyLine;
};
