#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A pop-up box with a title and a text; a message that comes while the box is open waits
// until the ones before it are closed.
class MessageBox : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a view")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool modal READ modal CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY textChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(double widthFraction READ widthFraction CONSTANT)
public:
    MessageBox(bool modal, const QString &title, const QString &text, QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    bool modal() const { return m_modal; }
    QString title() const { return m_current.title; }
    QString text() const { return m_current.text; }
    double widthFraction() const { return 0.7; }
    // Messages still to come after the one shown.
    int waiting() const { return int(m_waiting.size()); }

    // Shows the box's own title and text, unless the box is open already.
    void open();
    // Shows the message, or queues it behind the one shown; `whenClosed` runs once this message
    // has been closed.
    void show(const QString &title, const QString &text, std::function<void()> whenClosed = {});
    // The box's own close control: the next waiting message takes its place.
    Q_INVOKABLE void close();

signals:
    void shownChanged();
    void textChanged();
    // One message has been closed; the box may be showing the next.
    void closed();

private:
    struct Message
    {
        QString title;
        QString text;
        std::function<void()> whenClosed;
    };
    void display(Message message);

    bool m_modal;
    bool m_shown = false;
    Message m_own;
    Message m_current;
    QList<Message> m_waiting;
};
