#include "screens/shell/MessageBox.h"

MessageBox::MessageBox(bool modal, const QString &title, const QString &text, QObject *parent)
    : QObject(parent)
    , m_modal(modal)
    , m_title(title)
    , m_text(text)
{
}

void MessageBox::open()
{
    if (m_shown)
        return;
    m_shown = true;
    emit shownChanged();
}

void MessageBox::setMessage(const QString &title, const QString &text)
{
    m_title = title;
    m_text = text;
    emit textChanged();
}

void MessageBox::close()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
    emit closed();
}
