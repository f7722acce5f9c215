#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class SoapClient;

// One registration of the push token with the registration service: loads its description,
// calls "registerDevice" or "updateRegisterdDevice" with the four texts and tells how it went,
// with the message box's title and text when it failed. Each registration has its own client,
// so two tokens close together are two independent calls.
class DeviceRegistration : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString operation;
        QStringList arguments; // token, municipality, registration time, the empty reserved text
    };

    static Call callFor(bool update, const QString &token, const QString &municipality, const QDateTime &localTime);

    explicit DeviceRegistration(QNetworkAccessManager *network, QObject *parent = nullptr);

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void start(const QUrl &wsdlUrl, const Call &call);
    Call call() const { return m_call; }

    static QString boxTitle() { return QStringLiteral("Web Service"); }

signals:
    void succeeded();
    // `detail` says what went wrong, for operators; the box shows `text`.
    void failed(const QString &title, const QString &text, const QString &detail);

private:
    QNetworkAccessManager *m_network;
    SoapClient *m_client = nullptr;
    int m_timeoutMs = 30000;
    Call m_call;
};
