/*
 * Runs a screen's content requests and turns their outcomes into a status and the sentences shown.
 * callRestService remembers what was asked, cuts off the request before it and starts a new one;
 * the reply then arrives in answered or in the error lambda. Each of these sets the status before
 * it emits its own signal, so listeners find the new state in place.
 */
#include "core/ContentFetch.h"

#include "core/SharedStore.h"

#include <QJsonObject>

const QString ContentFetch::FailedSentence = QStringLiteral("Contenuto non disponibile.");
// Built from the constant above, so it must stay below it: statics in one source file are
// initialised in order of definition.
const QString ContentFetch::FailedText = FailedSentence + QStringLiteral(" Riprova");
const QString ContentFetch::MissingText = QStringLiteral("Nessuna informazione trovata");

ContentFetch::ContentFetch(QObject *parent)
    : QObject(parent)
{
}

void ContentFetch::setServer(const ContentServer &server, SharedStore *store)
{
    m_server = server;
    m_store = store;
}

void ContentFetch::callRestService(const QString &alias, const QString &jsonstar)
{
    m_alias = alias;
    m_jsonstar = jsonstar;
    // Comes before the network check, so an older request can't report over the failure set there.
    forget();
    if (!m_server.network) {
        setStatus(Status::Failed);
        emit requestFailed();
        return;
    }
    ContentRequest *request = ContentClient::callRestService(m_server, alias, jsonstar, this);
    requestor = request;
    connect(request, &ContentRequest::httpRequestComplete, this, &ContentFetch::answered);
    connect(request, &ContentRequest::httpRequestError, this, [this] {
        setStatus(Status::Failed);
        emit requestFailed();
    });
    setStatus(Status::Loading);
}

void ContentFetch::retry()
{
    // Ignored while a request is running, so repeated taps don't restart it.
    if (m_status != Status::Loading)
        callRestService(m_alias, m_jsonstar);
}

void ContentFetch::forget()
{
    // Not cancelled: it finishes and goes, but no longer reports here.
    if (requestor)
        disconnect(requestor, nullptr, this, nullptr);
    requestor = nullptr;
}

QString ContentFetch::notice() const
{
    if (m_status == Status::Failed)
        return FailedSentence;
    return m_status == Status::Missing ? MissingText : QString();
}

bool ContentFetch::isMissing(const QJsonValue &decoded)
{
    if (!decoded.isObject())
        return true;
    const QJsonValue status = decoded.toObject().value(QLatin1String("status"));
    // A missing "status" counts as a found node, but one that is no string, such as 200, reads as
    // empty text and makes the node missing.
    return !status.isUndefined() && status.toString() != QLatin1String("OK");
}

void ContentFetch::answered(const QJsonValue &decoded)
{
    m_decodedRest = decoded;
    // Stored before any signal goes out, since listeners may read the item from the store.
    if (m_store)
        ContentClient::storeItem(*m_store, decoded, m_alias);
    setStatus(isMissing(decoded) ? Status::Missing : Status::Loaded);
    emit popolateInfo(decoded);
}

void ContentFetch::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}
