/*
 * Shows one message at a time and queues the others: show displays a message or appends it to
 * m_waiting, and close brings up the next in order of arrival.
 */
#include "screens/shell/MessageBox.h"

#include <algorithm>

namespace {

// A template because Message is private to MessageBox and cannot be named here.
template<typename M> bool sameWords(const M &a, const M &b)
{
    return a.title == b.title && a.text == b.text;
}

} // namespace

MessageBox::MessageBox(bool modal, const QString &title, const QString &text, QObject *parent)
    : QObject(parent)
    , m_modal(modal)
    , m_own{title, text, {}}
    , m_current(m_own)
{
}

void MessageBox::open()
{
    if (!m_shown)
        show(m_own.title, m_own.text);
}

void MessageBox::show(const QString &title, const QString &text, std::function<void()> whenClosed)
{
    Message message{title, text, std::move(whenClosed)};
    if (m_shown) {
        // The same words again add nothing to read; a message with its own close step waits.
        if (!message.whenClosed
            && (sameWords(m_current, message)
                || std::any_of(m_waiting.cbegin(), m_waiting.cend(), [&](const Message &m) { return sameWords(m, message); })))
            return;
        m_waiting.append(std::move(message));
        return;
    }
    // The text is set before shownChanged, so the box never opens with the previous message's
    // words.
    display(std::move(message));
    m_shown = true;
    emit shownChanged();
}

void MessageBox::close()
{
    if (!m_shown)
        return;
    // Taken out before display overwrites m_current and run last, so a close step that calls show
    // finds the box in its new state.
    const std::function<void()> whenClosed = std::move(m_current.whenClosed);
    if (m_waiting.isEmpty()) {
        m_shown = false;
        emit shownChanged();
    } else {
        display(m_waiting.takeFirst());
    }
    emit closed();
    if (whenClosed)
        whenClosed();
}

void MessageBox::display(Message message)
{
    m_current = std::move(message);
    emit textChanged();
}
