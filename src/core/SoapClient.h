#pragma once

#include "core/SoapDescription.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class Request;

// The answer to one call of a SOAP operation; finished() comes exactly once.
class SoapReply : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        Pending,
        Result,        // the service answered; result() holds the text of its result element
        Fault,         // the service answered with a SOAP fault; faultString() holds why
        CallFailed,    // no usable answer: network error, time-out, HTTP error, not XML
        ServiceFailed, // the description could not be loaded or read, or lacks the operation
    };
    Q_ENUM(Outcome)

    QString operation() const { return m_operation; }
    QStringList arguments() const { return m_arguments; }
    Outcome outcome() const { return m_outcome; }
    bool isFinished() const { return m_outcome != Pending; }
    QString result() const { return m_text; }
    QString faultString() const { return m_outcome == Fault ? m_text : QString(); }
    QString errorString() const { return m_outcome == CallFailed || m_outcome == ServiceFailed ? m_text : QString(); }

signals:
    void finished();

private:
    friend class SoapClient;
    SoapReply(const QString &operation, const QStringList &arguments, QObject *parent);
    void finish(Outcome outcome, const QString &text);

    QString m_operation;
    QStringList m_arguments;
    Outcome m_outcome = Pending;
    QString m_text;
};

// What the body of a SOAP answer says: Result with the result text, Fault with the faultstring,
// or CallFailed with why it is unusable.
struct SoapAnswer
{
    SoapReply::Outcome outcome = SoapReply::CallFailed;
    QString text;
};

// A small SOAP 1.1 client: loads a service description (WSDL) from a URL and calls its
// operations by name with text arguments, document/literal. Calls made while the description
// is loading are sent once it has loaded.
class SoapClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;

    explicit SoapClient(QNetworkAccessManager *network, QObject *parent = nullptr);

    // Applies to the description request and to every call.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    void loadDescription(const QUrl &wsdlUrl);
    bool isLoaded() const { return m_state == Loaded; }
    const SoapDescription &description() const { return m_description; }
    QString descriptionError() const { return m_descriptionError; }

    // The reply belongs to the client; it is released with it, or earlier by the caller.
    SoapReply *call(const QString &operation, const QStringList &arguments);

    // The body of a call, for tests and for operators: every argument is escaped as XML text.
    static QByteArray envelope(const SoapDescription &description, const SoapOperation &operation, const QStringList &arguments);

    // Reads an answer body without the network: the text of the first element inside the Body's
    // first element, or the Fault's faultstring.
    static SoapAnswer readAnswer(const QByteArray &body);

signals:
    void descriptionLoaded();
    void descriptionFailed(const QString &message);

private:
    enum State { Empty, Loading, Loaded, Failed };

    void onDescriptionReply(Request *request);
    void send(SoapReply *call);
    void onCallReply(Request *request, SoapReply *call);
    void failPending(const QString &message);

    QNetworkAccessManager *m_network;
    int m_timeoutMs = DefaultTimeoutMs;
    State m_state = Empty;
    QUrl m_wsdlUrl;
    SoapDescription m_description;
    QString m_descriptionError;
    QPointer<Request> m_descriptionRequest;
    QList<QPointer<SoapReply>> m_waiting;
};
