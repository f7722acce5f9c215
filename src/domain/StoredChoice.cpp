/*
 * Moves the chosen municipality between three keys of the encrypted store and a StoredChoice
 * value. Reading fills all the fields, refreshing overwrites just those whose key is present, and
 * writing hands the fields to the store in a single call.
 */
#include "domain/StoredChoice.h"
#include "core/StoreKeys.h"

#include "core/EncryptedStore.h"

namespace {
const QString NameKey = StoreKeys::nomeComuneSelezionato;
const QString IdKey = StoreKeys::idComuneSelezionato;
const QString AreaKey = StoreKeys::codiceAreaComuneSelezionato;
const QString ChosenKey = StoreKeys::selezioneComuneEffettuata;
} // namespace

StoredChoice StoredChoice::read(const EncryptedStore &store)
{
    return {store.text(NameKey), store.text(IdKey), store.text(AreaKey)};
}

std::optional<QString> StoredChoice::storedArea(const EncryptedStore &store)
{
    // A stored empty area comes back as an empty text, which a caller can tell apart from nothing
    // stored.
    if (!store.isAvailable() || !store.contains(AreaKey))
        return std::nullopt;
    return store.text(AreaKey);
}

void StoredChoice::refresh(const EncryptedStore &store)
{
    if (store.contains(NameKey))
        resNomeComuneSelezionato = store.text(NameKey);
    if (store.contains(IdKey))
        resIdComuneSelezionato = store.text(IdKey);
    if (store.contains(AreaKey))
        resCodiceAreaComuneSelezionato = store.text(AreaKey);
}

bool StoredChoice::write(EncryptedStore &store, bool markChosen) const
{
    QList<std::pair<QString, QString>> texts{{NameKey, resNomeComuneSelezionato},
                                             {IdKey, resIdComuneSelezionato},
                                             {AreaKey, resCodiceAreaComuneSelezionato}};
    // With markChosen false the flag stays out of the list.
    if (markChosen)
        texts.prepend({ChosenKey, QStringLiteral("True")});
    return store.setTexts(texts);
}
