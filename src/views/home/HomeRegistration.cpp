#include "views/home/HomeRegistration.h"

#include "core/Allodra.h"
#include "views/BasicMapHomeView.h"

void HomeRegistration::registerBusListeners(EventBus &) {}

void HomeRegistration::refreshStoredVar()
{
    EncryptedStore &secure = app().encryptedStore();
    if (!secure.isAvailable())
        return;
    m_view.resNomeComuneSelezionato = secure.text(QStringLiteral("nomeComuneSelezionato"));
    m_view.resIdComuneSelezionato = secure.text(QStringLiteral("idComuneSelezionato"));
    m_view.resCodiceAreaComuneSelezionato = secure.text(QStringLiteral("codiceAreaComuneSelezionato"));
}

void HomeRegistration::autorizePushNotification() {}
