#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PushClient;
class SystemNotifier;
struct PushNotification;

// Where a pushed alert shows: always in the app's banner (title and text; a tap leads to the
// alert panel), and through the system's notification service while the app is not in front.
// With no notification service, the alert is kept in a file and shown again at the next start
// with a note saying so. The time of the last alert is kept in the same file.
class AlertBanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the composition root")
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString lastAlertText READ lastAlertText NOTIFY changed)
public:
    using Foreground = std::function<bool()>;
    using Now = std::function<QDateTime()>;

    AlertBanner(
        PushClient *push, SystemNotifier *notifier, const QString &file, Foreground foreground,
        Now now = [] { return QDateTime::currentDateTime(); }, QObject *parent = nullptr);

    bool isShown() const { return m_shown; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QString note() const { return m_note; }
    QDateTime lastAlert() const { return m_lastAlert; }
    QString lastAlertText() const;

    // The banner tapped: it closes, and the alert panel is asked for.
    Q_INVOKABLE void open();
    Q_INVOKABLE void dismiss();

    void show(const PushNotification &notification);

    static QString unavailableNote()
    {
        return QStringLiteral("Notifiche di sistema non disponibili: gli avvisi arrivati ad app chiusa compaiono qui all'avvio.");
    }

signals:
    void changed();
    void alertPanelWanted();

private:
    void read();
    void write() const;

    SystemNotifier *m_notifier;
    QString m_file;
    Foreground m_foreground;
    Now m_now;
    bool m_shown = false;
    bool m_pending = false; // not yet seen and shown by no one else
    QString m_title;
    QString m_text;
    QString m_note;
    QDateTime m_lastAlert;
};
