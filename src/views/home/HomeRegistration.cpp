/*
 * Prepares state before the authorisation call: updateRegistration raises _updateSQl, while
 * onStartupContent has the frame refresh its choice.
 */
#include "views/home/HomeRegistration.h"

#include "views/home/HomeFrame.h"

void HomeRegistration::updateRegistration()
{
    _updateSQl = true;
    autorizePushNotification();
}

void HomeRegistration::onStartupContent()
{
    refreshStoredVar();
    autorizePushNotification();
}

void HomeRegistration::refreshStoredVar()
{
    m_frame.refreshChoice();
}

void HomeRegistration::autorizePushNotification() {}
