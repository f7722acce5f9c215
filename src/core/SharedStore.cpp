/*
 * Keeps a map of values in memory and saves it as one framed block: magic number, version, body
 * and checksum. The constructor loads the file, setValue changes only memory, and flush writes the
 * whole map. deserialize checks the frame before it looks at the body, then decodes the body value
 * by value in the layout that serialize gets from QDataStream. Both must keep the same stream
 * version.
 */
#include "core/SharedStore.h"

#include "core/AtomicFile.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QJsonObject>

namespace {
constexpr quint32 Magic = 0x414c5253; // "ALRS"
constexpr quint32 Version = 1;

// The file is read field by field instead of through QVariant's own loader: that loader builds
// any type a damaged file names (a font, a pixmap) and nests without bound. Only the kinds of
// value the store holds are read; past any other type the rest of the file cannot be located and
// reads as absent.
enum class Kind { Scalar, Record, Any };

// Declared ahead because records and values call each other. The kind narrows at each step, from
// Any to Record to Scalar, so nesting ends at a list of records of scalars however the file is
// built.
bool readVariant(QDataStream &s, Kind kind, QVariant *out);

// True means the type is known, not that its bytes were there: on a short stream the value is a
// default, so the caller checks the status.
bool readScalar(QDataStream &s, quint32 type, QVariant *out)
{
    switch (type) {
    case QMetaType::QString: {
        QString v;
        s >> v;
        *out = v;
        return true;
    }
    case QMetaType::Int: {
        qint32 v = 0;
        s >> v;
        *out = int(v);
        return true;
    }
    case QMetaType::LongLong: {
        qint64 v = 0;
        s >> v;
        *out = qlonglong(v);
        return true;
    }
    case QMetaType::Bool: {
        bool v = false;
        s >> v;
        *out = v;
        return true;
    }
    default:
        return false;
    }
}

bool readRecord(QDataStream &s, QVariant *out)
{
    quint32 n = 0;
    s >> n;
    QVariantMap record;
    // The count comes from the file and may be far too large; the status ends the loop at the
    // first read past the end, and nothing is reserved from the count.
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QString key;
        QVariant value;
        s >> key;
        if (!readVariant(s, Kind::Scalar, &value))
            return false;
        record.insert(key, value);
    }
    *out = record;
    return s.status() == QDataStream::Ok;
}

bool readRecords(QDataStream &s, QVariant *out)
{
    quint32 n = 0;
    s >> n;
    QVariantList records;
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QVariant record;
        if (!readVariant(s, Kind::Record, &record))
            return false;
        records.append(record);
    }
    *out = records;
    return s.status() == QDataStream::Ok;
}

bool readVariant(QDataStream &s, Kind kind, QVariant *out)
{
    quint32 type = 0;
    qint8 isNull = 0;
    s >> type >> isNull;
    if (s.status() != QDataStream::Ok)
        return false;
    if (kind == Kind::Record)
        return type == QMetaType::QVariantMap && readRecord(s, out);
    // readScalar consumes nothing when it does not know the type, so the list and JSON branches
    // below start at the right byte.
    if (readScalar(s, type, out))
        return s.status() == QDataStream::Ok;
    if (kind == Kind::Scalar)
        return false;
    if (type == QMetaType::QVariantList)
        return readRecords(s, out);
    if (type == QMetaType::QJsonObject) {
        QJsonObject item;
        s >> item;
        *out = item;
        return s.status() == QDataStream::Ok;
    }
    return false;
}

// Keeps what was read up to the first value of another kind.
void readValues(QDataStream &s, QVariantMap *values)
{
    quint32 n = 0;
    s >> n;
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QString key;
        QVariant value;
        s >> key;
        if (s.status() != QDataStream::Ok || !readVariant(s, Kind::Any, &value))
            return;
        values->insert(key, value);
    }
}
} // namespace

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
    // The body carries its own 4-byte length, so the file is 16 bytes longer than the body: an
    // empty map has a 4-byte body and makes 20 bytes.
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
    values->clear();
    // A value of an unknown kind does not fail the load: the keys before it stay, and true only
    // says that the frame was intact.
    readValues(b, values);
    return true;
}
