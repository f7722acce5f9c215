#include "views/home/HomePart.h"

#include "views/BasicMapHomeView.h"

HomePart::HomePart(BasicMapHomeView &view)
    : QObject(&view)
    , m_view(view)
{
}

Allodra &HomePart::app() const
{
    return *m_view.app();
}
