#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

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

public slots:
    void open(const QUrl &url);
    void send(const QString &text);
    // Closes without the closing handshake and deletes itself.
    void abortAndDelete();

signals:
    void textMessageReceived(const QString &text);
    void disconnected();
    void failed();

private:
    QWebSocket *m_socket = nullptr;
};
