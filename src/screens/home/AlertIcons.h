#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The pictures of the seven alert icons on the map, each showing today's level of its risk.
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

    // From the icon name to picture table of the bulletin's reduction.
    static AlertIcons from(const QVariantMap &icons);
    bool operator==(const AlertIcons &) const = default;
};
