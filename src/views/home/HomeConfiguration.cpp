#include "views/home/HomeConfiguration.h"

#include "views/BasicMapHomeView.h"
#include "views/home/HomeMunicipalities.h"

void HomeConfiguration::load()
{
    m_view.municipalities().query();
}
