/*
 * Sets up the three tabs for one place and the ways out of them. The place arrives as a payload
 * or, failing that, from the shared store, and gives the title; buttons and swipes share backToMap
 * and toRicerche.
 */
#include "views/Informazioni.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "core/Payload.h"
#include "views/ViewStack.h"

Informazioni::Informazioni(QObject *parent)
    : TabbedContainer({QStringLiteral("Info"), QStringLiteral("Galleria"), QStringLiteral("Video")},
                      {QStringLiteral("InfoView"), QStringLiteral("GalleriaView"), QStringLiteral("VideoView")}, parent)
{
}

void Informazioni::initialise()
{
    const QString folder = DeviceProfile::fullFolder(app()->device().facts());
    setPicture(QStringLiteral("btnMappa"), folder + QStringLiteral("mappaSx.png"));
    setPicture(QStringLiteral("btnRicerca"), folder + QStringLiteral("ricercaDx.png"));
    setPicture(QStringLiteral("btnBack"), folder + QStringLiteral("back.png"));
}

void Informazioni::creationComplete()
{
    // A payload wins and is stored, so a later visit without one, as from Ricerche, shows the same
    // place again.
    const QString item = payload().isEmpty() ? store().text(QStringLiteral("currentItemToInfo")) : payload();
    if (!payload().isEmpty())
        store().setValue(QStringLiteral("currentItemToInfo"), payload());
    // The title is the third piece of the item, counting from 0.
    setTitle(Payload::split(item).value(2));
}

void Informazioni::btnMappa_clickHandler()
{
    backToMap();
}

void Informazioni::btnBack_clickHandler()
{
    backToMap();
}

void Informazioni::btnRicerca_clickHandler()
{
    toRicerche();
}

void Informazioni::swipeHandler(int dx, int)
{
    if (dx == 1)
        backToMap();
    else if (dx == -1)
        toRicerche();
}

// Drops every view above the first at once, so any Ricerche views in between are skipped.
void Informazioni::backToMap()
{
    navigator()->popToFirst(Transition::slide(Transition::Right));
}

void Informazioni::toRicerche()
{
    navigator()->push(QStringLiteral("Ricerche"), QString(), Transition::slide(Transition::Left));
}
