#include "views/home/HomeMunicipalities.h"

#include "views/BasicMapHomeView.h"

void HomeMunicipalities::registerBusListeners(EventBus &) {}

void HomeMunicipalities::query() {}

void HomeMunicipalities::zoomComune()
{
    m_view.setTitle(QStringLiteral("ALLODRA - ") + m_view.resNomeComuneSelezionato);
}
