#pragma once

#include "screens/alerts/AlertDayView.h"

#include <QtQml/qqmlregistration.h>

// Tomorrow's alert levels, second tab of the alert panel.
class DomaniView : public AlertDayView
{
    Q_OBJECT
    QML_ELEMENT
public:
    static const AlertDayTwin Twin;
    explicit DomaniView(QObject *parent = nullptr);
};
