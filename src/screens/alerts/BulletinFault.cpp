#include "screens/alerts/BulletinFault.h"

#include <QHash>
#include <QStringList>

namespace {

QString statusName(int status)
{
    static const QHash<int, QString> names = {
        {400, QStringLiteral("richiesta non valida")},
        {401, QStringLiteral("accesso non autorizzato")},
        {403, QStringLiteral("accesso negato")},
        {404, QStringLiteral("bollettino non trovato")},
        {408, QStringLiteral("tempo di attesa scaduto")},
        {429, QStringLiteral("troppe richieste")},
        {500, QStringLiteral("errore interno del server")},
        {502, QStringLiteral("risposta non valida da un altro server")},
        {503, QStringLiteral("servizio non disponibile")},
        {504, QStringLiteral("un altro server non ha risposto in tempo")},
    };
    const auto it = names.constFind(status);
    if (it != names.cend())
        return *it;
    return status >= 500 ? QStringLiteral("errore del server") : QStringLiteral("richiesta rifiutata");
}

QString networkSentence(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Il server ha rifiutato la connessione.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Il server ha chiuso la connessione prima di rispondere.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Il server non è stato trovato.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Non è stato possibile stabilire una connessione sicura.");
    default:
        return QStringLiteral("La connessione al server si è interrotta.");
    }
}

} // namespace

namespace BulletinFault {

QString eventType(const RequestError &error)
{
    switch (error.kind) {
    case RequestError::Kind::Http:
        return QStringLiteral("risposta di errore del server");
    case RequestError::Kind::Timeout:
        return QStringLiteral("nessuna risposta in tempo");
    case RequestError::Kind::Undecodable:
        return QStringLiteral("risposta non leggibile");
    default:
        return QStringLiteral("connessione non riuscita");
    }
}

QString faultCode(const RequestError &error)
{
    if (error.httpStatus > 0)
        return QStringLiteral("Il server ha risposto con il codice %1 (%2).").arg(error.httpStatus).arg(statusName(error.httpStatus));
    if (error.kind == RequestError::Kind::Timeout)
        return QStringLiteral("Il server non ha risposto entro il tempo di attesa.");
    if (error.kind == RequestError::Kind::Undecodable)
        return QStringLiteral("Il server ha inviato un bollettino incompleto o danneggiato.");
    return networkSentence(error.code);
}

QString text(const RequestError &error, bool kept)
{
    const QString info = kept ? QStringLiteral("Il bollettino di allerta non è stato ricevuto: restano mostrati i livelli "
                                               "dell'ultimo bollettino disponibile. Riprovare più tardi.")
                              : QStringLiteral("Il bollettino di allerta non è stato ricevuto: i livelli di allerta non "
                                               "sono disponibili. Riprovare più tardi.");
    const QStringList items = {
        QStringLiteral("Event Target: bollettino di allerta"),
        QStringLiteral("Event Type: ") + eventType(error),
        QStringLiteral("Fault Code: ") + faultCode(error),
        QStringLiteral("Fault Info: ") + info,
    };
    return QStringLiteral("Errore:") + items.join(QStringLiteral("\n\n"));
}

} // namespace BulletinFault
