#pragma once

#include "screens/alerts/AlertDayView.h"

#include <QtQml/qqmlregistration.h>

// Today's alert levels, first tab of the alert panel.
class OggiView : public AlertDayView
{
    Q_OBJECT
    QML_ELEMENT
public:
    static const AlertDayTwin Twin;
    explicit OggiView(QObject *parent = nullptr);
};
