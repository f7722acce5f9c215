// Both store files. The first byte picks: the shared store's bytes (read, saved, read again),
// the encrypted store's plain text sealed under a known key (what survives the seal is what a
// key holder could write), or the encrypted store's raw file.
#include "Harness.h"

#include "core/EncryptedStore.h"
#include "core/SharedStore.h"

#include <QDir>

#include <cstdlib>
#include <sodium.h>

namespace {

QByteArray sealed(const QByteArray &plain, const QByteArray &key)
{
    // A fixed nonce gives the same sealed bytes for the same input.
    const QByteArray nonce(crypto_secretbox_NONCEBYTES, '\0');
    // crypto_secretbox_easy writes the authentication tag as well as the text, so the output is
    // MACBYTES longer than the plain bytes.
    QByteArray cipher(plain.size() + qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(cipher.data()),
                          reinterpret_cast<const unsigned char *>(plain.constData()), (unsigned long long)plain.size(),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return QByteArrayLiteral("ALRE1") + nonce + cipher;
}

void sharedStore(const QByteArray &bytes)
{
    QVariantMap values;
    if (!SharedStore::deserialize(bytes, &values))
        return;
    QVariantMap again;
    // Bytes that do not parse have already returned, so an abort here means that values which were
    // read did not survive being saved.
    if (!SharedStore::deserialize(SharedStore::serialize(values), &again) || again != values)
        std::abort();
}

void encryptedStore(const QByteArray &file)
{
    const QDir dir(fuzzFolder());
    const QByteArray key(crypto_secretbox_KEYBYTES, '\x5a');
    writeFuzzFile(dir.filePath(QStringLiteral("key")), key);
    writeFuzzFile(dir.filePath(QStringLiteral("secure.store")), file);
    EncryptedStore store(dir.filePath(QStringLiteral("secure.store")), dir.filePath(QStringLiteral("key")));
    (void)store.text(QStringLiteral("codiceAreaComuneSelezionato"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    if (size < 1 || sodium_init() < 0)
        return 0;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        sharedStore(bytes);
        break;
    case 1:
        encryptedStore(sealed(bytes, QByteArray(crypto_secretbox_KEYBYTES, '\x5a')));
        break;
    default:
        encryptedStore(bytes);
        break;
    }
    return 0;
}
