#include "core/SharedStore.h"

#include "core/AtomicFile.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>

namespace {
constexpr quint32 Magic = 0x414c5253; // "ALRS"
constexpr quint32 Version = 1;
}

SharedStore::SharedStore(const QString &name, const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_filePath(filePath)
{
    bool exists = false;
    const QByteArray bytes = AtomicFile::read(m_filePath, &exists);
    if (exists && !deserialize(bytes, &m_values))
        m_values.clear();
}

void SharedStore::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid())
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void SharedStore::clear()
{
    m_values.clear();
    QFile::remove(m_filePath);
}

bool SharedStore::flush()
{
    return AtomicFile::write(m_filePath, serialize(m_values));
}

QByteArray SharedStore::serialize(const QVariantMap &values)
{
    QByteArray body;
    {
        QDataStream s(&body, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        s << values;
    }
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << Magic << Version << body << quint32(qChecksum(body));
    return out;
}

bool SharedStore::deserialize(const QByteArray &bytes, QVariantMap *values)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, checksum = 0;
    QByteArray body;
    s >> magic >> version >> body >> checksum;
    if (s.status() != QDataStream::Ok || magic != Magic || version != Version || checksum != qChecksum(body))
        return false;
    QDataStream b(body);
    b.setVersion(QDataStream::Qt_6_4);
    QVariantMap read;
    b >> read;
    if (b.status() != QDataStream::Ok)
        return false;
    *values = read;
    return true;
}
