#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The app's private key-value store that survives runs. The whole map is sealed with
// authenticated encryption under a per-app key and written atomically; a file that is
// damaged or tampered with reads as an empty store.
class EncryptedStore
{
public:
    EncryptedStore(const QString &filePath, const QString &keyPath);

    bool isAvailable() const { return m_available; }
    // Absent keys read as a null byte array.
    QByteArray value(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    bool setValue(const QString &key, const QByteArray &value);

    QString text(const QString &key) const { return QString::fromUtf8(value(key)); }
    bool setText(const QString &key, const QString &text) { return setValue(key, text.toUtf8()); }
    // Several keys in one atomic write: after a crash the file holds all of them or none.
    bool setTexts(const QList<std::pair<QString, QString>> &texts);

private:
    bool loadOrCreateKey();
    void load();
    bool save() const;

    QString m_filePath;
    QString m_keyPath;
    QByteArray m_key;
    QMap<QString, QByteArray> m_values;
    bool m_available = false;
};
