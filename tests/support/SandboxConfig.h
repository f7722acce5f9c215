#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// The shipped layer configuration with the sandbox's port in place of the default one.
inline QString writeConfigForPort(quint16 port, const QString &dir, const QString &name = QStringLiteral("config.xml"))
{
    QFile source(QStringLiteral(ALLODRA_SOURCE_DIR "/assets/ConfigSearchResource.xml"));
    source.open(QIODevice::ReadOnly);
    QByteArray xml = source.readAll();
    xml.replace("127.0.0.1:18080", "127.0.0.1:" + QByteArray::number(port));
    const QString path = QDir(dir).filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(xml);
    return path;
}
