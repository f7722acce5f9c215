#include "screens/alerts/OggiView.h"

const AlertDayTwin OggiView::Twin = {
    QStringLiteral("OGGI"),
    QStringLiteral("ShowAllertaOggi"),
    QStringLiteral("ShowInfoAllertaOggi"),
    QStringLiteral("arrResultRischioOggi"),
    QStringLiteral("showInfoOggi"),
    QStringLiteral("hideShowInfoAllertaOggi"),
    true,
    true,
    QStringLiteral("oggi"),
};

OggiView::OggiView(QObject *parent)
    : AlertDayView(Twin, parent)
{
}
