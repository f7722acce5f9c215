/*
 * Keeps the latest alert as a banner and in a small JSON file. A push arrives in show(), which
 * decides whether the system can present it; if not, the alert is stored as pending and read()
 * brings it back at the next start. The time of the last alert is stored apart from that and
 * outlives dismissal.
 */
#include "core/AlertBanner.h"

#include "core/AtomicFile.h"
#include "core/StoredTexts.h"
#include "platform/PushClient.h"
#include "platform/SystemNotifier.h"

#include <QJsonDocument>
#include <QJsonObject>

AlertBanner::AlertBanner(PushClient *push, SystemNotifier *notifier, const QString &file, Foreground foreground, Now now,
                         QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
    , m_file(file)
    , m_foreground(std::move(foreground))
    , m_now(std::move(now))
{
    // Reading comes before the connection, so stored state cannot overwrite an alert that has just
    // arrived.
    read();
    if (push)
        connect(push, &PushClient::notificationReceived, this, &AlertBanner::show);
}

QString AlertBanner::lastAlertText() const
{
    if (!m_lastAlert.isValid())
        return QStringLiteral("Nessuna allerta ricevuta su questo dispositivo");
    return QStringLiteral("Ultima allerta ricevuta: ") + StoredTexts::registrationTimeText(m_lastAlert);
}

void AlertBanner::show(const PushNotification &notification)
{
    m_title = notification.title.isEmpty() ? QStringLiteral("Protezione civile") : notification.title;
    m_text = notification.text;
    m_note.clear();
    m_shown = true;
    m_lastAlert = m_now();
    m_pending = false;
    if (!m_foreground()) {
        // Nobody is looking at the app: the system shows it, or the next start does.
        m_pending = !m_notifier || !m_notifier->notify(m_title, m_text);
    }
    write();
    emit changed();
}

void AlertBanner::open()
{
    // The panel is asked for even when no banner is shown, as dismiss() then simply returns.
    dismiss();
    emit alertPanelWanted();
}

void AlertBanner::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_pending = false;
    write();
    emit changed();
}

void AlertBanner::read()
{
    const QJsonObject o = QJsonDocument::fromJson(AtomicFile::read(m_file)).object();
    m_lastAlert = QDateTime::fromString(o.value(QLatin1String("ultimaAllerta")).toString(), Qt::ISODate);
    const QJsonObject pending = o.value(QLatin1String("inAttesa")).toObject();
    // An empty object covers a missing entry and unreadable JSON alike. A restored alert stays
    // pending until it is dismissed or replaced, so it survives further restarts.
    if (pending.isEmpty())
        return;
    m_pending = true;
    m_shown = true;
    m_title = pending.value(QLatin1String("titolo")).toString();
    m_text = pending.value(QLatin1String("testo")).toString();
    m_note = unavailableNote();
}

void AlertBanner::write() const
{
    QJsonObject o;
    if (m_lastAlert.isValid())
        o.insert(QStringLiteral("ultimaAllerta"), m_lastAlert.toString(Qt::ISODate));
    // Left out once nothing is pending, which is how a dismissal clears the stored alert.
    if (m_pending)
        o.insert(QStringLiteral("inAttesa"), QJsonObject{{QStringLiteral("titolo"), m_title}, {QStringLiteral("testo"), m_text}});
    AtomicFile::write(m_file, QJsonDocument(o).toJson(QJsonDocument::Compact));
}
