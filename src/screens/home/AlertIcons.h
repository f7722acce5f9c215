#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One text per alert icon on the map, each about today's level of its risk: its picture, or
// its name for a screen reader.
class AlertIcons
{
    Q_GADGET
    QML_VALUE_TYPE(alertIcons)
    Q_PROPERTY(QString btnIdrogeologico MEMBER btnIdrogeologico)
    Q_PROPERTY(QString btnIdraulico MEMBER btnIdraulico)
    Q_PROPERTY(QString btnTemporali MEMBER btnTemporali)
    Q_PROPERTY(QString btnVento MEMBER btnVento)
    Q_PROPERTY(QString btnNeve MEMBER btnNeve)
    Q_PROPERTY(QString btnGhiaccio MEMBER btnGhiaccio)
    Q_PROPERTY(QString btnMareggiate MEMBER btnMareggiate)
public:
    QString btnIdrogeologico;
    QString btnIdraulico;
    QString btnTemporali;
    QString btnVento;
    QString btnNeve;
    QString btnGhiaccio;
    QString btnMareggiate;

    // From an icon name to text table, such as the bulletin reduction's pictures.
    static AlertIcons from(const QVariantMap &icons);
    bool operator==(const AlertIcons &) const = default;
};
