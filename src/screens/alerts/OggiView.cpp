/*
 * Sets up the shared day panel for today; the base class does the work.
 */
#include "screens/alerts/OggiView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

// Matched by position to AlertDayTwin, so reordering its fields changes meanings here.
const AlertDayTwin OggiView::Twin = {
    QStringLiteral("OGGI"),
    QStringLiteral("ShowAllertaOggi"),
    QStringLiteral("ShowInfoAllertaOggi"),
    StoreKeys::arrResultRischioOggi,
    BusEvents::showInfoOggi,
    BusEvents::hideShowInfoAllertaOggi,
    true,
    true,
    QStringLiteral("oggi"),
};

OggiView::OggiView(QObject *parent)
    : AlertDayView(Twin, parent)
{
}
