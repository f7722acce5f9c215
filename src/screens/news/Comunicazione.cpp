#include "screens/news/Comunicazione.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "screens/shell/BackKey.h"
#include "screens/shell/ViewStack.h"

Comunicazione::Comunicazione(QObject *parent)
    : TabbedContainer(ScreenId::Comunicazione, parent)
{
    setTitle(QStringLiteral("COMUNICAZIONI"));
    setTabIconFolder(QStringLiteral("assets/low-res/"));
}

void Comunicazione::initialise()
{
    const DeviceFacts facts = app()->device().facts();
    const QString folder = DeviceProfile::fullFolder(facts);
    setPicture(QStringLiteral("btnReturnHome"), folder + QStringLiteral("w_up.png"));
    setPicture(QStringLiteral("btnBack"), folder + QStringLiteral("back.png"));
    setPicture(QStringLiteral("imgAction"), folder + QStringLiteral("Freccia.png"));
    m_btnReturnHomeBottom = DeviceProfile::returnHomeBottom(facts);
    emit picturesChanged();

    EventBus &bus = app()->bus();
    bus.addEventListener(QStringLiteral("hideBtnReturnHome"), this, QStringLiteral("hideBtnReturnHome"),
                         [this](const BusEvent &) { setBtnReturnHomeVisible(false); });
    bus.addEventListener(QStringLiteral("showBtnReturnHome"), this, QStringLiteral("showBtnReturnHome"),
                         [this](const BusEvent &) { setBtnReturnHomeVisible(true); });
}

void Comunicazione::creationComplete()
{
    if (payload() != QLatin1String("showComunicazione"))
        return;
    m_tabNavigatorVisible = true;
    emit tabNavigatorVisibleChanged();
    setSelectedIndex(GuideTab);
    store().setValue(QStringLiteral("showInfoResource"), QStringLiteral("true"));
}

void Comunicazione::btnBack_clickHandler()
{
    SharedStore &s = store();
    if (s.contains(QStringLiteral("previusStateGuida"))) {
        BackKey::dispatchGuideBack(s.text(QStringLiteral("previusStateGuida")), app()->bus());
        return;
    }
    if (s.contains(QStringLiteral("previusStateComunicazioni"))) {
        if (s.text(QStringLiteral("previusStateComunicazioni")) == QLatin1String("LoginFacebook"))
            app()->dispatchEvent(QStringLiteral("closeFacebookLogin"));
        return;
    }
    s.setValue(QStringLiteral("showInfoResource"), QVariant());
    goTransitionMappa();
}

void Comunicazione::goTransitionMappa()
{
    if (navigator())
        navigator()->popToFirst(Transition::slide(Transition::Up));
}

void Comunicazione::swipeHandler(int, int dy)
{
    if (dy == -1)
        goTransitionMappa();
}

void Comunicazione::setBtnReturnHomeVisible(bool visible)
{
    if (m_btnReturnHomeVisible == visible)
        return;
    m_btnReturnHomeVisible = visible;
    emit btnReturnHomeVisibleChanged();
}
