#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Which resource and risk buttons glow (the button of the kind chosen last, and every risk
// layer on the map).
class ButtonGlows
{
    Q_GADGET
    QML_VALUE_TYPE(buttonGlows)
    Q_PROPERTY(bool btnResource1 READ btnResource1)
    Q_PROPERTY(bool btnResource2 READ btnResource2)
    Q_PROPERTY(bool btnPuntiCritici READ btnPuntiCritici)
    Q_PROPERTY(bool btnZoneRisAllagamento READ btnZoneRisAllagamento)
    Q_PROPERTY(bool btnZoneRisFrana READ btnZoneRisFrana)
public:
    QSet<QString> on;

    bool btnResource1() const { return on.contains(QStringLiteral("btnResource1")); }
    bool btnResource2() const { return on.contains(QStringLiteral("btnResource2")); }
    bool btnPuntiCritici() const { return on.contains(QStringLiteral("btnPuntiCritici")); }
    bool btnZoneRisAllagamento() const { return on.contains(QStringLiteral("btnZoneRisAllagamento")); }
    bool btnZoneRisFrana() const { return on.contains(QStringLiteral("btnZoneRisFrana")); }
    bool operator==(const ButtonGlows &) const = default;
};
