/*
 * Drives the communications screen: its tabs, the pictures and visibility of its buttons, and the
 * ways back to the map. Bus events show and hide the return-home button, while the payload decides
 * at creation whether the tabs appear. The back button first serves whatever state the shared
 * store records, and leaves the screen only when there is none.
 */
#include "screens/news/Comunicazione.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "screens/shell/BackKey.h"
#include "screens/shell/ViewStack.h"

Comunicazione::Comunicazione(QObject *parent)
    : TabbedContainer(ScreenId::Comunicazione, parent)
{
    setTitle(QStringLiteral("COMUNICAZIONI"));
    setTabIconFolder(QStringLiteral("assets/low-res/"));
    // A swipe that a tab's view passes on reaches this screen as if made on it.
    for (ViewStack *stack : tabStacks())
        connect(stack, &ViewStack::swipePassedOn, this, &Comunicazione::swipeHandler);
}

void Comunicazione::initialise()
{
    const DeviceFacts facts = app()->device().facts();
    const QString folder = DeviceProfile::fullFolder(facts);
    setPicture(QStringLiteral("btnReturnHome"), folder + QStringLiteral("w_up.png"));
    setPicture(QStringLiteral("btnBack"), folder + QStringLiteral("back.png"));
    setPicture(QStringLiteral("imgAction"), folder + QStringLiteral("Freccia.png"));
    m_btnReturnHomeBottom = DeviceProfile::returnHomeBottom(facts);
    // Sent once, after the pictures and the button's bottom offset are set, so a listener reads
    // the finished values.
    emit picturesChanged();

    EventBus &bus = app()->bus();
    bus.addEventListener(BusEvents::hideBtnReturnHome, this, BusEvents::hideBtnReturnHome,
                         [this](const BusEvent &) { setBtnReturnHomeVisible(false); });
    bus.addEventListener(BusEvents::showBtnReturnHome, this, BusEvents::showBtnReturnHome,
                         [this](const BusEvent &) { setBtnReturnHomeVisible(true); });
}

void Comunicazione::creationComplete()
{
    // With a different payload the tabs are left as they are and nothing is stored.
    if (payload() != QLatin1String("showComunicazione"))
        return;
    m_tabNavigatorVisible = true;
    emit tabNavigatorVisibleChanged();
    setSelectedIndex(GuideTab);
    store().setValue(StoreKeys::showInfoResource, QStringLiteral("true"));
}

void Comunicazione::btnBack_clickHandler()
{
    SharedStore &s = store();
    // The guide's entry is looked at first, so it wins when both entries are present.
    if (s.contains(StoreKeys::previusStateGuida)) {
        BackKey::dispatchGuideBack(s.text(StoreKeys::previusStateGuida), app()->bus());
        return;
    }
    if (s.contains(StoreKeys::previusStateComunicazioni)) {
        // The screen stays open here; the event asks for the Facebook login to be closed.
        if (s.text(StoreKeys::previusStateComunicazioni) == QLatin1String("LoginFacebook"))
            app()->dispatchEvent(BusEvents::closeFacebookLogin);
        return;
    }
    // Undoes the mark set in creationComplete before the screen is left.
    s.setValue(StoreKeys::showInfoResource, QVariant());
    goTransitionMappa();
}

void Comunicazione::goTransitionMappa()
{
    // Without a navigator there is nothing to go back through, and the call does nothing.
    if (navigator())
        navigator()->popToFirst(Transition::slide(Transition::Up));
}

void Comunicazione::swipeHandler(int, int dy)
{
    // Sideways movement is ignored; only a vertical step of -1 leaves the screen.
    if (dy == -1)
        goTransitionMappa();
}

void Comunicazione::setBtnReturnHomeVisible(bool visible)
{
    // A repeated show or hide event does not signal a change again.
    if (m_btnReturnHomeVisible == visible)
        return;
    m_btnReturnHomeVisible = visible;
    emit btnReturnHomeVisibleChanged();
}
