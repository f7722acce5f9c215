#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The named blackboard the views share: one in-memory map per name for every opener, written
// to the device only on flush. Values are text, integers, Booleans, lists of records
// (QVariantList of QVariantMap) or content items (QJsonObject).
class SharedStore : public QObject
{
    Q_OBJECT
public:
    // Reads back what an earlier run flushed; a missing or damaged file means an empty store.
    SharedStore(const QString &name, const QString &filePath, QObject *parent = nullptr);

    QString name() const { return m_name; }
    Q_INVOKABLE QVariant value(const QString &key) const { return m_values.value(key); }
    Q_INVOKABLE bool contains(const QString &key) const { return m_values.contains(key); }
    // Writing an invalid (absent) value clears the key.
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool flush();

    QString text(const QString &key) const { return m_values.value(key).toString(); }

    static QByteArray serialize(const QVariantMap &values);
    static bool deserialize(const QByteArray &bytes, QVariantMap *values);

private:
    QString m_name;
    QString m_filePath;
    QVariantMap m_values;
};
