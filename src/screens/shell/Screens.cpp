/*
 * Lookups over the constexpr table of screens: from id to QML address, from name to id, and from a
 * container to its tabs, in table order.
 */
#include "screens/shell/Screens.h"

#include <QStringList>

namespace Screens {

QUrl qmlUrl(ScreenId id)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Allodra/Ui/") + QLatin1String(row(id).qml));
}

std::optional<ScreenId> byName(const QString &name)
{
    for (const Screen &s : Table) {
        if (name == QLatin1String(s.name))
            return s.id;
    }
    return std::nullopt;
}

// Passing ScreenId::None gives the screens that are no tab, since that is their tabOf.
QList<ScreenId> tabsOf(ScreenId container)
{
    QList<ScreenId> tabs;
    for (const Screen &s : Table) {
        if (s.tabOf == container)
            tabs << s.id;
    }
    return tabs;
}

QStringList tabLabels(ScreenId container)
{
    QStringList labels;
    for (ScreenId tab : tabsOf(container))
        labels << QLatin1String(row(tab).tabLabel);
    return labels;
}

} // namespace Screens
