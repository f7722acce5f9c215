/*
 * Holds one pending consent callback, whose presence alone marks the question as open.
 */
#include "core/PushPermissionPrompt.h"

void PushPermissionPrompt::askPushConsent(std::function<void(bool)> answer)
{
    const bool wasOpen = isOpen();
    m_answer = std::move(answer);
    if (!wasOpen)
        emit openChanged();
}

void PushPermissionPrompt::answer(bool granted)
{
    // Emptied before it is called, so the callback may ask again and a repeated answer does
    // nothing.
    auto pending = std::exchange(m_answer, nullptr);
    if (!pending)
        return;
    emit openChanged();
    pending(granted);
}
