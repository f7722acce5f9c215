/*
 * Declares a tabbed view whose buttons and swipes all end in one of two moves, backToMap or
 * toRicerche.
 */
#pragma once

#include "views/TabbedContainer.h"

// The information tabs of one place: details, photos and videos.
class Informazioni : public TabbedContainer
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit Informazioni(QObject *parent = nullptr);

    Q_INVOKABLE void btnMappa_clickHandler();
    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void btnRicerca_clickHandler();
    // A dx other than 1 or -1 does nothing, and dy is ignored.
    Q_INVOKABLE void swipeHandler(int dx, int dy);

protected:
    void initialise() override;
    void creationComplete() override;

private:
    void backToMap();
    void toRicerche();
};
