#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class HttpServer;
struct HttpRequest;
struct HttpResponse;

// The registration web service (SOAP 1.1, document/literal) at the layer configuration's
// urlWebService: its WSDL on GET "...asmx?wsdl", "registerDevice" and "updateRegisterdDevice"
// on POST, each with four text parameters. Every call is kept in a journal, which the control
// API lists; a fault can be set per operation.
class Registration : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *Path = "/WebServiceAllodra/WebServiceAllodra.asmx";
    static constexpr const char *Namespace = "http://allodra.example/registrazione";

    struct Entry
    {
        QString operation;
        QStringList arguments;
        QDateTime time; // UTC
        bool fault = false;
    };

    explicit Registration(HttpServer &server);
    static Registration *of(HttpServer &server);

    QList<Entry> journal() const { return m_journal; }
    void clearJournal() { m_journal.clear(); }
    // The municipality of the latest successful call with this token; empty if none.
    QString municipalityOf(const QString &token) const;
    // The operation answers a SOAP fault with this text until cleared (an empty text).
    void setFault(const QString &operation, const QString &faultString);

    static QStringList parameterNames();

signals:
    void called(const Registration::Entry &entry);

private:
    HttpResponse answer(const HttpRequest &request);
    HttpResponse call(const HttpRequest &request);
    HttpResponse control(const HttpRequest &request);
    QByteArray wsdl() const;

    HttpServer &m_server;
    QList<Entry> m_journal;
    QHash<QString, QString> m_faults;
};
