/*
 * Builds the sandbox server and the app that talks to it, then fills the app's encrypted store as
 * if registration and the choice of a municipality were done.
 */
#include "AlertFixture.h"
#include "core/StoreKeys.h"

AlertFixture::AlertFixture(const QString &areaCodes)
    : server(std::make_unique<SandboxServer>())
{
    // The server must listen before the app is built, since the settings take its port.
    server->listen(0);
    app = std::make_unique<TestApp>(Settings::defaults(server->port()));
    EncryptedStore &secure = app->app().encryptedStore();
    secure.setText(StoreKeys::registazioneEffettuata, QStringLiteral("True"));
    secure.setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
    secure.setText(StoreKeys::nomeComuneSelezionato, QStringLiteral("Sant'Agata de' Goti"));
    secure.setText(StoreKeys::idComuneSelezionato, QStringLiteral("15001"));
    // A null string leaves the key unwritten, while an empty one is stored.
    if (!areaCodes.isNull())
        secure.setText(StoreKeys::codiceAreaComuneSelezionato, areaCodes);
}

QList<LivelloAllerta> AlertFixture::demoLevels()
{
    return {{QStringLiteral("Nessuna criticità"), QStringLiteral("0"), QStringLiteral("0x00A651")},
            {QStringLiteral("Ordinaria criticità"), QStringLiteral("1"), QStringLiteral("0xFFF200")},
            {QStringLiteral("Moderata criticità"), QStringLiteral("2"), QStringLiteral("16225309")},
            {QStringLiteral("Elevata criticità"), QStringLiteral("3"), QStringLiteral("0xED1C24")}};
}

void AlertFixture::listen(const QString &event, QStringList *payloads)
{
    // The handler keeps the caller's pointer, so the list must outlive the events.
    app->app().bus().addEventListener(event, &owner, QStringLiteral("record"),
                                      [payloads](const BusEvent &e) { payloads->append(e.payload); });
}
