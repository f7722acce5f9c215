/*
 * Binds the part to a frame that must outlive it.
 */
#include "screens/home/HomePart.h"

#include "screens/home/HomeFrame.h"

HomePart::HomePart(HomeFrame &frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}
