#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>

class QWebSocket;

// The push client's WebSocket, living on a thread of its own: the handshake and the service's
// messages come in while the UI thread is busy (loading the map, drawing the first frames).
// Its slots are called across threads (queued); its signals reach the client queued.
class PushSocket : public QObject
{
    Q_OBJECT
public:
    PushSocket();
    ~PushSocket() override;

    // From any thread: the client has let this socket go, and tokens are no longer told.
    void markClosed() { m_closed = true; }

public slots:
    void open(const QUrl &url);
    void send(const QString &text);
    // Closes without the closing handshake and deletes itself.
    void abortAndDelete();

signals:
    void textMessageReceived(const QString &text);
    // A token from the service, on the socket's thread, before its text reaches the client.
    void tokenArrived(const QString &token);
    void disconnected();
    void failed();

private:
    void onText(const QString &text);

    QWebSocket *m_socket = nullptr;
    std::atomic<bool> m_closed = false;
};
