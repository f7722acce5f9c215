/*
 * Turns a failed bulletin request into the Italian text of an error box. text() assembles the box
 * from eventType() and faultCode(), which both choose by the kind of error. A kind they do not
 * name is treated as a network failure, where a status above 0 means that the server had begun to
 * answer.
 */
#include "screens/alerts/BulletinFault.h"

#include <QHash>
#include <QStringList>

namespace {

// A code in the table gets its own words, the others those of their range: 418 is not in the
// table, fails the 500 test and gives "richiesta rifiutata". Anything below 200, 0 included, ends
// as "risposta non prevista".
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
    // The ranges are tested from the highest down because each test has only a lower bound; with
    // the 200 test first, 418 would read as accepted.
    if (status >= 500)
        return QStringLiteral("errore del server");
    if (status >= 400)
        return QStringLiteral("richiesta rifiutata");
    if (status >= 300)
        return QStringLiteral("il bollettino è stato spostato");
    if (status >= 200)
        return QStringLiteral("richiesta accolta");
    return QStringLiteral("risposta non prevista");
}

// After the status line, a broken transfer means the answer was cut short, whatever the status.
QString networkSentence(QNetworkReply::NetworkError code, int status)
{
    // Tested before the code, since the sentences below speak of a server that never answered. A
    // connection closed by the server after status 200 gives "codice 200, richiesta accolta" as
    // cut short; with status 0 it gives "prima di rispondere".
    if (status > 0)
        return QStringLiteral("La risposta del server si è interrotta prima della fine (codice %1, %2).")
            .arg(status)
            .arg(statusName(status));
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Il server ha rifiutato la connessione.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Il server ha chiuso la connessione prima di rispondere.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Il server non è stato trovato.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Non è stato possibile stabilire una connessione sicura.");
    // Codes without a sentence of their own share this general one.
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
        // The same status test as in networkSentence(), so that the event type and the fault
        // sentence of one box agree.
        return error.httpStatus > 0 ? QStringLiteral("risposta interrotta") : QStringLiteral("connessione non riuscita");
    }
}

QString faultCode(const RequestError &error)
{
    switch (error.kind) {
    case RequestError::Kind::Http:
        return QStringLiteral("Il server ha risposto con il codice %1 (%2).")
            .arg(error.httpStatus)
            .arg(statusName(error.httpStatus));
    case RequestError::Kind::Timeout:
        return QStringLiteral("Il server non ha risposto entro il tempo di attesa.");
    case RequestError::Kind::Undecodable:
        return QStringLiteral("Il server ha inviato un bollettino incompleto o danneggiato.");
    default:
        return networkSentence(error.code, error.httpStatus);
    }
}

QString text(const RequestError &error, bool kept)
{
    // Only this last item depends on kept; the caller has to know whether older levels are still
    // on screen.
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
    // The blank lines go between the items only, so the first item follows "Errore:" on the same
    // line.
    return QStringLiteral("Errore:") + items.join(QStringLiteral("\n\n"));
}

} // namespace BulletinFault
