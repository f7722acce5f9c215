#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A pop-up box with a title and a text; a second message while it is open replaces the first.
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
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    double widthFraction() const { return 0.7; }

    void open();
    void setMessage(const QString &title, const QString &text);
    // The box's own close control.
    Q_INVOKABLE void close();

signals:
    void shownChanged();
    void textChanged();
    void closed();

private:
    bool m_modal;
    bool m_shown = false;
    QString m_title;
    QString m_text;
};
