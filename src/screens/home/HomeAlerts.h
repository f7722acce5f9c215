#pragma once

#include "domain/AlertRecord.h"
#include "domain/LayerConfiguration.h"
#include "domain/StoredBulletin.h"
#include "screens/home/AlertIcons.h"
#include "screens/home/HomePart.h"

#include <QDateTime>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AlertTabs;
class Clock;
class ClockTimer;
class EncryptedStore;
class QNetworkAccessManager;
class SharedStore;
class Request;
struct RequestError;

// The alert bulletin of the chosen municipality's areas, the seven map icons it drives and the
// alert state with its two tabs. What is shown is always the last bulletin processed in full for
// the chosen municipality (kept on the device), marked when it is not the answer just received,
// or the "not available" pictures: never level 0 for a level nobody knows.
class HomeAlerts : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_MOC_INCLUDE("screens/alerts/AlertTabs.h")
    Q_PROPERTY(AlertIcons alertIcons READ icons NOTIFY alertIconsChanged)
    Q_PROPERTY(AlertIcons alertNames READ alertNames NOTIFY alertIconsChanged)
    Q_PROPERTY(AlertTabs *ttbShowAllerta READ ttbShowAllerta CONSTANT)
    Q_PROPERTY(bool bulletinAvailable READ bulletinAvailable NOTIFY alertIconsChanged)
    Q_PROPERTY(QString bulletinNotice READ bulletinNotice NOTIFY alertIconsChanged)
    Q_PROPERTY(QString bulletinDetail READ bulletinDetail NOTIFY alertIconsChanged)
    Q_PROPERTY(QString bulletinDay READ bulletinDay NOTIFY alertIconsChanged)
public:
    // Resends of a failed bulletin request while the network was last found reachable.
    static constexpr int MaxResends = 3;

    // What the bulletin and its panels use of the app.
    struct Services
    {
        SharedStore &store;     // today's levels and the panels' lines, for the alert screens
        EventBus &bus;          // tells the alert screens that new levels are in
        EncryptedStore &secure; // the chosen municipality and its alert areas
        Clock &clock;
        QNetworkAccessManager *network;
        QUrl mapServer;  // the bulletin hangs below it
        QString dataDir; // where the last bulletin processed is kept
    };

    HomeAlerts(HomeFrame &frame, const Services &services, QObject *parent);

    void registerBusListeners(EventBus &bus) override;

    // Icon name to picture, for the code; the layout binds the typed `icons`.
    QVariantMap alertIcons() const { return m_alertIcons; }
    AlertIcons icons() const { return AlertIcons::from(m_alertIcons); }
    // Each icon's level in words, for a screen reader: the colours alone say nothing to some.
    AlertIcons alertNames() const;
    AlertTabs *ttbShowAllerta() const { return m_tabs; }
    // False while no bulletin is known for the chosen municipality: the icons are grey.
    bool bulletinAvailable() const { return m_available; }
    // "Bollettino non disponibile", "Ultimo bollettino disponibile: <date>", or empty for the
    // bulletin just received.
    QString bulletinNotice() const { return m_notice; }
    // When the app last tried, or that the levels are of a past day; often empty.
    QString bulletinDetail() const { return m_detail; }
    // "Bollettino del <date>" beside the icons when the levels shown are not today's; else empty.
    QString bulletinDay() const { return m_day; }
    // The bulletin the icons and panels show, for the chosen municipality or another one.
    const std::optional<StoredBulletin> &lastBulletin() const { return m_last; }

    // Shared-store keys of the panels' notice lines.
    static const QString KeyNotice;
    static const QString KeyDetail;
    static const QString TextUnavailable;
    static const QString TextLastAvailable;

    // The map has loaded (the shared store was just emptied) or the chosen municipality may
    // have changed: the icons and panels show what is known for the chosen one.
    void showLast();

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
    // The close button turns into a back button while the panel is open.
    void alertPanelOpened();
    void alertPanelClosed();
    // A bulletin answered and was read whole: its text and the configuration's levels, for
    // whoever reduces it for other areas.
    void bulletinArrived(const QByteArray &body, const QList<LivelloAllerta> &levels);

private:
    void send(int resends);
    void loadxmlFile_faultHandler(const Request &request, int resends);
    void keep(const StoredBulletin &bulletin);
    void noteFailure();
    void publish(const StoredBulletin *shown);
    QDateTime now() const;
    // Today's levels become another day's at midnight: the icons say so then.
    void watchMidnight(const QDate &day);

    Services m_services;
    bool m_lastCheckReachable = false;
    bool m_storedRead = false;
    std::optional<StoredBulletin> m_last;
    bool m_fresh = false; // m_last came in this run and nothing failed since
    QDateTime m_lastFailure;
    bool m_available = false;
    QString m_notice;
    QString m_detail;
    QString m_day;
    ClockTimer *m_midnight = nullptr;
    QVariantMap m_alertIcons;
    AlertTabs *m_tabs;
};
