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

void ViewBase::start()
{
    if (m_started || !m_app)
        return;
    m_started = true;
    initialise();
    creationComplete();
}

SharedStore &ViewBase::store() const
{
    return *m_app->sharedStore(QStringLiteral("Ricerche"));
}

void ViewBase::setPicture(const QString &control, const QString &path)
{
    m_pictures.insert(control, path);
    emit picturesChanged();
}
