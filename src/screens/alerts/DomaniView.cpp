#include "screens/alerts/DomaniView.h"

const AlertDayTwin DomaniView::Twin = {
    QStringLiteral("DOMANI"),
    QStringLiteral("ShowAllertaDomani"),
    QStringLiteral("ShowInfoAllertaDomani"),
    QStringLiteral("arrResultRischioDomani"),
    QStringLiteral("showInfoDomani"),
    QStringLiteral("hideShowInfoAllertaDomani"),
    false,
    false,
    QStringLiteral("domani"),
};

DomaniView::DomaniView(QObject *parent)
    : AlertDayView(Twin, parent)
{
}
