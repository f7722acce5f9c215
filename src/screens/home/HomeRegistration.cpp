#include "screens/home/HomeRegistration.h"

#include "core/AtomicFile.h"
#include "domain/StoredChoice.h"
#include "platform/PushClient.h"
#include "screens/home/HomeFrame.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {

QString refusalFlagIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("rifiuto-notifiche-mostrato"));
}

} // namespace

HomeRegistration::HomeRegistration(HomeFrame &frame, PushClient *push, QNetworkAccessManager *network, Clock &clock,
                                   const QString &dataDir, QObject *parent)
    : HomePart(frame, parent)
    , m_push(push)
    , m_dataDir(dataDir)
{
    // Where the push client has a thread of its own, its tokens are registered there, without
    // waiting for this thread, by a registrar with a network and a clock of its own there.
    QThread *thread = push ? push->connectionThread() : nullptr;
    m_registrar = thread ? new PushRegistrar(nullptr, nullptr, dataDir) : new PushRegistrar(network, &clock, dataDir);
    if (thread) {
        m_registrar->moveToThread(thread);
        toRegistrar([](PushRegistrar &r) { r.prepare(); });
    }
    connect(m_registrar, &PushRegistrar::registered, this, &HomeRegistration::registered);
    connect(m_registrar, &PushRegistrar::updateSent, this, [this] { _updateSQl = false; });
    connect(m_registrar, &PushRegistrar::failed, this,
            [this](const QString &title, const QString &text) { m_frame.openAlert(title, text); });
}

HomeRegistration::~HomeRegistration()
{
    QThread *there = m_registrar->thread();
    if (there == thread() || !there->isRunning()) {
        delete m_registrar;
        return;
    }
    // It uses nothing of this thread's: it stops and goes on its own thread, without this one
    // waiting for it. The push client joins that thread before it goes.
    if (m_push)
        disconnect(m_push, nullptr, m_registrar, nullptr);
    QMetaObject::invokeMethod(m_registrar, &PushRegistrar::stop);
    m_registrar->deleteLater();
}

template<typename Call> void HomeRegistration::toRegistrar(Call call)
{
    // Queued to the registrar's thread, in the order asked; at once on this thread.
    QMetaObject::invokeMethod(m_registrar, [registrar = m_registrar, call] { call(*registrar); });
}

QString HomeRegistration::refusalText(const QString &message)
{
    return message
           + QStringLiteral("\nPuoi attivarle quando vuoi con l'interruttore \"Notifiche\" nella pagina Soccorso di "
                            "Comunicazione.");
}

void HomeRegistration::setWebServiceUrl(const QString &url)
{
    webServiceUrl = url;
    toRegistrar([url](PushRegistrar &r) { r.setWebServiceUrl(url); });
}

void HomeRegistration::updateRegistration()
{
    _updateSQl = true;
    toRegistrar([](PushRegistrar &r) { r.setUpdate(); });
    autorizePushNotification();
}

void HomeRegistration::onStoredChoice()
{
    refreshStoredVar();
    autorizePushNotification();
}

void HomeRegistration::onStartupContent()
{
    refreshStoredVar();
    // The stored choice has already started the authorisation of this run.
    if (!m_authorised)
        autorizePushNotification();
}

void HomeRegistration::refreshStoredVar()
{
    m_frame.refreshChoice();
    const QString name = m_frame.choice().resNomeComuneSelezionato;
    toRegistrar([name](PushRegistrar &r) { r.setMunicipality(name); });
}

void HomeRegistration::autorizePushNotification()
{
    PushClient *push = m_push;
    if (!push)
        return;
    // The token is registered with the choice of this moment.
    const QString name = m_frame.choice().resNomeComuneSelezionato;
    toRegistrar([name](PushRegistrar &r) { r.setMunicipality(name); });
    if (!m_listening) {
        m_listening = true;
        connect(push, &PushClient::tokenArrived, m_registrar, &PushRegistrar::onToken);
        connect(push, &PushClient::refused, this, &HomeRegistration::onError);
        connect(push, &PushClient::notificationReceived, this, &HomeRegistration::onPushReceived);
    }
    m_authorised = true;
    push->registerForPushNotifications();
}

void HomeRegistration::onToken(const QString &token)
{
    toRegistrar([token](PushRegistrar &r) { r.onToken(token); });
}

void HomeRegistration::onNetworkChange()
{
    toRegistrar([](PushRegistrar &r) { r.onNetworkChange(); });
}

// Saying no is a choice: it is told once, with the way back; a push service that cannot be
// reached is an error, told each time.
void HomeRegistration::onError(const QString &message)
{
    PushClient *push = m_push;
    if (push && !push->isEnabled()) {
        if (refusalShownBefore())
            return;
        AtomicFile::write(refusalFlagIn(m_dataDir), "1\n");
        m_frame.openAlert(QStringLiteral("Errore PushWoosh"), refusalText(message));
        return;
    }
    m_frame.openAlert(QStringLiteral("Errore PushWoosh"), message);
}

bool HomeRegistration::refusalShownBefore() const
{
    return QFile::exists(refusalFlagIn(m_dataDir));
}

void HomeRegistration::onPushReceived(const PushNotification &) { }
