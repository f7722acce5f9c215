/*
 * Holds a screen's properties and ties the view to one entry of its stack. start does its work
 * once: it initialises, notes the entry and then listens to the stack. Later changes of the stack
 * go through navigatorMoved, which calls viewLeft or viewReturned only when visibility flips.
 */
#include "screens/shell/ViewBase.h"

#include "core/Allodra.h"
#include "screens/shell/ViewStack.h"

ViewBase::ViewBase(QObject *parent)
    : QObject(parent)
{
}

void ViewBase::setApp(Allodra *app)
{
    if (m_app == app)
        return;
    m_app = app;
    emit appChanged();
}

void ViewBase::setNavigator(ViewStack *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    emit navigatorChanged();
}

void ViewBase::setPayload(const QString &payload)
{
    if (m_payload == payload)
        return;
    m_payload = payload;
    emit payloadChanged();
}

void ViewBase::setCurrentState(const QString &state)
{
    if (m_currentState == state)
        return;
    m_currentState = state;
    stateChanged();
    emit currentStateChanged();
}

void ViewBase::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

// Without an app it returns before marking itself started, so it can be called again. The stack is
// followed before creationComplete, so a push made there already reaches navigatorMoved.
void ViewBase::start()
{
    if (m_started || !m_app)
        return;
    m_started = true;
    initialise();
    followNavigator();
    creationComplete();
}

void ViewBase::followNavigator()
{
    if (!m_navigator)
        return;
    m_place = std::max(0, m_navigator->depth() - 1);
    m_entry = m_navigator->entries().value(m_place);
    m_inView = shownByNavigator();
    m_following = {connect(m_navigator, &ViewStack::changed, this, &ViewBase::navigatorMoved),
                   connect(m_navigator, &ViewStack::activeChanged, this, &ViewBase::navigatorMoved)};
}

// The entry is compared as well as the place, because a pop and a push can leave a different
// screen at the same index. At depth 3, places 0 and 2 count as shown and 1 does not.
bool ViewBase::shownByNavigator() const
{
    const ViewStack *stack = m_navigator;
    if (!stack || !stack->active() || m_place >= stack->depth() || stack->entries().at(m_place) != m_entry)
        return false;
    // A covered view above the first is released; the first stays under the others.
    return m_place == 0 || m_place == stack->depth() - 1;
}

void ViewBase::navigatorMoved()
{
    const bool shown = shownByNavigator();
    if (shown == m_inView)
        return;
    m_inView = shown;
    if (shown) {
        viewReturned();
        return;
    }
    // A released view never comes back: a new one is built for its entry.
    if (m_place > 0) {
        for (const QMetaObject::Connection &c : std::as_const(m_following))
            disconnect(c);
    }
    viewLeft();
}

// Needs the app to be set, as it is once start has got past its check.
SharedStore &ViewBase::store() const
{
    return *m_app->sharedStore(QStringLiteral("Ricerche"));
}

void ViewBase::setPicture(const QString &control, const QString &path)
{
    m_pictures.insert(control, path);
    emit picturesChanged();
}

// Merges into the map: a control already there gets the new path, the others keep theirs.
void ViewBase::setPictures(const QVariantMap &pictures)
{
    m_pictures.insert(pictures);
    emit picturesChanged();
}
