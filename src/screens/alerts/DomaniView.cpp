/*
 * Sets up the shared day panel for tomorrow; the base class does the work.
 */
#include "screens/alerts/DomaniView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

// The values are matched by position to the fields of AlertDayTwin.
const AlertDayTwin DomaniView::Twin = {
    QStringLiteral("DOMANI"),
    QStringLiteral("ShowAllertaDomani"),
    QStringLiteral("ShowInfoAllertaDomani"),
    StoreKeys::arrResultRischioDomani,
    BusEvents::showInfoDomani,
    BusEvents::hideShowInfoAllertaDomani,
    false,
    false,
    QStringLiteral("domani"),
};

DomaniView::DomaniView(QObject *parent)
    : AlertDayView(Twin, parent)
{
}
