#pragma once

#include <QString>

#include <optional>

class EncryptedStore;

// The municipality chosen on this device, as the encrypted store keeps it. Every read and
// write of the three keys goes through here.
struct StoredChoice
{
    QString resNomeComuneSelezionato;
    QString resIdComuneSelezionato;
    QString resCodiceAreaComuneSelezionato;

    // The three keys; absent ones read as empty.
    static StoredChoice read(const EncryptedStore &store);
    // The stored area code, or nothing when the store has none.
    static std::optional<QString> storedArea(const EncryptedStore &store);
    // Takes the keys that are present and keeps the rest.
    void refresh(const EncryptedStore &store);
    // The choice, and its "chosen" flag unless told otherwise, in one atomic write: a crash
    // leaves the old choice or this one, never a mix of both. The search screen changes a
    // choice made before and leaves the flag as it is.
    bool write(EncryptedStore &store, bool markChosen = true) const;

    bool operator==(const StoredChoice &) const = default;
};
