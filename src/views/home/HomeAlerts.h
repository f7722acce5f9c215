#pragma once

#include "domain/AlertRecord.h"
#include "domain/LayerConfiguration.h"
#include "views/home/AlertIcons.h"
#include "views/home/HomePart.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AlertTabs;
class Request;

// The alert bulletin of the chosen municipality's areas, the seven map icons it drives and the
// alert state with its two tabs.
class HomeAlerts : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_MOC_INCLUDE("views/alerts/AlertTabs.h")
    Q_PROPERTY(AlertIcons alertIcons READ icons NOTIFY alertIconsChanged)
    Q_PROPERTY(AlertTabs *ttbShowAllerta READ ttbShowAllerta CONSTANT)
public:
    // Resends of a failed bulletin request while the network was last found reachable.
    static constexpr int MaxResends = 3;

    HomeAlerts(HomeFrame &frame, QObject *parent);

    void registerBusListeners(EventBus &bus) override;

    // Icon name to picture, for the code; the layout binds the typed `icons`.
    QVariantMap alertIcons() const { return m_alertIcons; }
    AlertIcons icons() const { return AlertIcons::from(m_alertIcons); }
    AlertTabs *ttbShowAllerta() const { return m_tabs; }

    // A connectivity check whose reachable report requests the bulletin.
    void loadXml();
    // What the latest connectivity check said; a reachable network requests the bulletin.
    void onConnectivityChecked(bool reachable);
    // The bulletin request itself.
    void requestFeed();
    void loadxmlFile_resultHandler(const QByteArray &body);

    void btnAllerta_clickHandler();
    void reloadXML();
    void hideShowAllerta();
    Q_INVOKABLE void viewnavigator2_clickHandler();
    Q_INVOKABLE void viewnavigator1_clickHandler();

    void setLivelliAllerta(const QList<LivelloAllerta> &levels) { arrLivelliAllerta = levels; }

    // The alert levels of the configuration file, kept as read.
    QList<LivelloAllerta> arrLivelliAllerta;
    DayResult arrResultRischioOggi;
    DayResult arrResultRischioDomani;

signals:
    void alertIconsChanged();
    void connectivityCheckWanted();
    // The next registration is an update, then push authorisation runs.
    void registrationUpdateWanted();
    void alertPanelClosed();

private:
    void send(int resends);
    void loadxmlFile_faultHandler(const Request &request, int resends);

    bool m_lastCheckReachable = false;
    QVariantMap m_alertIcons;
    AlertTabs *m_tabs;
};
