#pragma once

#include "core/ContentClient.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class SharedStore;

// The content fetch of one screen: one request at a time, each carrying the alias it asks for
// (a newer request drops the answer of the one before), the answer stored for the gallery and
// the video list, and what the screen shows meanwhile: busy, failed with "Riprova", or a node
// the server does not have.
class ContentFetch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a content screen")
    Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    Q_PROPERTY(bool missing READ missing NOTIFY statusChanged)
    // The sentence shown: beside it, while failed, the "Riprova" button.
    Q_PROPERTY(QString notice READ notice NOTIFY statusChanged)
    // All that is said, for screen readers: "Contenuto non disponibile. Riprova" while failed.
    Q_PROPERTY(QString spoken READ spoken NOTIFY statusChanged)
public:
    enum class Status { Idle, Loading, Loaded, Missing, Failed };

    static const QString FailedSentence; // "Contenuto non disponibile."
    static const QString FailedText;     // the sentence and "Riprova"
    static const QString MissingText;    // the server has no such node

    explicit ContentFetch(QObject *parent = nullptr);

    // `store`: where each answer is kept beside its alias; without one it stays here.
    void setServer(const ContentServer &server, SharedStore *store = nullptr);

    void callRestService(const QString &alias, const QString &jsonstar);
    // "Riprova": the last request once more.
    Q_INVOKABLE void retry();

    Status status() const { return m_status; }
    bool busy() const { return m_status == Status::Loading; }
    bool failed() const { return m_status == Status::Failed; }
    bool missing() const { return m_status == Status::Missing; }
    QString notice() const;
    QString spoken() const { return failed() ? FailedText : notice(); }
    // What the latest request asked for.
    QString alias() const { return m_alias; }
    QJsonValue decodedRest() const { return m_decodedRest; }

    // An answer that is no object, or whose "status" is there and not "OK": the node is absent.
    static bool isMissing(const QJsonValue &decoded);

signals:
    void statusChanged();
    // The answer to the latest request, already stored; also when the node is missing.
    void popolateInfo(const QJsonValue &decoded);
    // The latest request failed: nothing was stored.
    void requestFailed();

private:
    void forget();
    void setStatus(Status status);
    void answered(const QJsonValue &decoded);

    ContentServer m_server;
    QPointer<SharedStore> m_store;
    QPointer<ContentRequest> requestor;
    QString m_alias;
    QString m_jsonstar;
    QJsonValue m_decodedRest;
    Status m_status = Status::Idle;
};
