/*
 * Sets up the municipality search view's title and button pictures, and routes its buttons and
 * swipes either back to the first view or on to Informazioni.
 */
#include "views/Ricerche.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "views/ViewStack.h"

Ricerche::Ricerche(QObject *parent)
    : ViewBase(parent)
{
    setTitle(QStringLiteral("COMUNE"));
}

void Ricerche::initialise()
{
    const QString folder = DeviceProfile::fullFolder(app()->device().facts());
    setPicture(QStringLiteral("btnInfo"), folder + QStringLiteral("informazioniSx.png"));
    setPicture(QStringLiteral("btnMappa"), folder + QStringLiteral("mappaDx.png"));
    setPicture(QStringLiteral("btnBack"), folder + QStringLiteral("back.png"));
}

void Ricerche::btnMappa_clickHandler()
{
    backToMap();
}

void Ricerche::btnBack_clickHandler()
{
    backToMap();
}

void Ricerche::btnInfo_clickHandler()
{
    toInformazioni();
}

// Mirrors Informazioni: here -1 leads to the map, there 1 does.
void Ricerche::swipeHandler(int dx, int)
{
    if (dx == -1)
        backToMap();
    else if (dx == 1)
        toInformazioni();
}

void Ricerche::backToMap()
{
    navigator()->popToFirst(Transition::slide(Transition::Left));
}

// The payload is empty, so Informazioni falls back to the place it stored last. Each call pushes
// another view, and backToMap removes them all.
void Ricerche::toInformazioni()
{
    navigator()->push(QStringLiteral("Informazioni"), QString(), Transition::slide(Transition::Right));
}
