#pragma once

#include "views/ViewBase.h"

// The municipality search screen: its way back to the map and on to the information tabs.
class Ricerche : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit Ricerche(QObject *parent = nullptr);

    Q_INVOKABLE void btnMappa_clickHandler();
    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void btnInfo_clickHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

protected:
    void initialise() override;

private:
    void backToMap();
    void toInformazioni();
};
