/*
 * Ties a part to its frame, through which it reaches the application.
 */
#include "views/home/HomePart.h"

#include "views/home/HomeFrame.h"

HomePart::HomePart(HomeFrame &frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}

Allodra &HomePart::app() const
{
    return m_frame.services();
}
