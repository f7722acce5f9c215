/*
 * Keeps a map of byte arrays in memory and its sealed copy on disk, using libsodium's secretbox.
 * The constructor gets the key first and then loads the map, because opening the file needs the
 * key. Each setter changes the map, rewrites the whole file through save, and puts the map back if
 * the write fails. Without a key the store is unavailable: setters return false and reads find
 * nothing.
 */
#include "core/EncryptedStore.h"

#include "core/AtomicFile.h"

#include <QDataStream>
#include <QIODevice>

#include <sodium.h>

namespace {
const QByteArray Magic = QByteArrayLiteral("ALRE1");
}

EncryptedStore::EncryptedStore(const QString &filePath, const QString &keyPath)
    : m_filePath(filePath)
    , m_keyPath(keyPath)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure; it must run before a key is drawn.
    m_available = sodium_init() >= 0 && loadOrCreateKey();
    if (m_available)
        load();
}

QByteArray EncryptedStore::value(const QString &key) const
{
    return m_values.value(key);
}

bool EncryptedStore::setTexts(const QList<std::pair<QString, QString>> &texts)
{
    if (!m_available)
        return false;
    // Qt's containers share their data until changed, so this snapshot costs little and undoes all
    // the texts at once if the write fails.
    const QMap<QString, QByteArray> before = m_values;
    for (const auto &[key, text] : texts) {
        const QByteArray value = text.toUtf8();
        // A null value is stored as an empty one, so that a null result from value() means the key
        // is absent.
        m_values.insert(key, value.isNull() ? QByteArray("") : value);
    }
    if (save())
        return true;
    m_values = before;
    return false;
}

bool EncryptedStore::setValue(const QString &key, const QByteArray &value)
{
    if (!m_available)
        return false;
    const QByteArray stored = value.isNull() ? QByteArray("") : value;
    const auto previous = m_values.constFind(key);
    const bool had = previous != m_values.cend();
    // Copied before the insert below, which overwrites the value the iterator points to.
    const QByteArray old = had ? *previous : QByteArray();
    m_values.insert(key, stored);
    if (save())
        return true;
    // Memory keeps matching the device when the write fails.
    if (had)
        m_values.insert(key, old);
    else
        m_values.remove(key);
    return false;
}

bool EncryptedStore::loadOrCreateKey()
{
    bool exists = false;
    QByteArray key = AtomicFile::read(m_keyPath, &exists);
    if (exists && key.size() == crypto_secretbox_KEYBYTES) {
        m_key = key;
        return true;
    }
    if (exists)
        return false; // a damaged key would make every stored value unreadable; keep it for inspection
    key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), size_t(key.size()));
    // The key must be on disk before it is used: values sealed under a key that was never saved
    // could not be opened in the next run.
    if (!AtomicFile::write(m_keyPath, key, true))
        return false;
    m_key = key;
    return true;
}

void EncryptedStore::load()
{
    bool exists = false;
    const QByteArray file = AtomicFile::read(m_filePath, &exists);
    // The file is magic, nonce, then cipher text with its MAC. The header is 5 + 24 = 29 bytes and
    // the MAC 16, so anything under 45 bytes is rejected before the sizes below could turn
    // negative.
    const qsizetype header = Magic.size() + crypto_secretbox_NONCEBYTES;
    if (!exists || file.size() < header + qsizetype(crypto_secretbox_MACBYTES) || !file.startsWith(Magic))
        return;
    const auto *nonce = reinterpret_cast<const unsigned char *>(file.constData() + Magic.size());
    const auto *cipher = reinterpret_cast<const unsigned char *>(file.constData() + header);
    const qsizetype cipherSize = file.size() - header;
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // Opening checks the MAC as well, so a wrong key or a changed byte ends here, before anything
    // is decoded.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), cipher, (unsigned long long)cipherSize, nonce,
                                   reinterpret_cast<const unsigned char *>(m_key.constData()))
        != 0)
        return;
    QDataStream s(plain);
    s.setVersion(QDataStream::Qt_6_4);
    // Decoded into a local map, so a stream that breaks off halfway leaves m_values empty, not
    // partly filled.
    QMap<QString, QByteArray> values;
    s >> values;
    if (s.status() == QDataStream::Ok)
        m_values = values;
}

bool EncryptedStore::save() const
{
    QByteArray plain;
    {
        QDataStream s(&plain, QIODevice::WriteOnly);
        // Must match the version set in load, or the saved map may not be read back.
        s.setVersion(QDataStream::Qt_6_4);
        s << m_values;
    }
    QByteArray nonce(crypto_secretbox_NONCEBYTES, Qt::Uninitialized);
    // A fresh nonce for every save: the key stays the same, and secretbox must never see one nonce
    // twice under one key.
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    QByteArray cipher(plain.size() + qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(cipher.data()),
                          reinterpret_cast<const unsigned char *>(plain.constData()), (unsigned long long)plain.size(),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    // Wipes the unencrypted map from this buffer once it is sealed.
    sodium_memzero(plain.data(), size_t(plain.size()));
    return AtomicFile::write(m_filePath, Magic + nonce + cipher, true);
}
