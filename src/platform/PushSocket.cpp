/*
 * Carries the push connection: open() builds the WebSocket, onText() announces tokens before
 * passing each text on, and abortAndDelete() ends both objects.
 */
#include "platform/PushSocket.h"

#include "net/StartupTrace.h"
#include "platform/DesktopPushClient.h"

#include <QWebSocket>

PushSocket::PushSocket() = default;

PushSocket::~PushSocket() = default;

void PushSocket::open(const QUrl &url)
{
    // Made here, on the socket's own thread, so that its notifiers belong to that thread.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &PushSocket::onText);
    connect(m_socket, &QWebSocket::disconnected, this, &PushSocket::disconnected);
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &PushSocket::failed);
    m_socket->open(url);
}

void PushSocket::onText(const QString &text)
{
    const PushMessage message = DesktopPushClient::readMessage(text);
    // markClosed() takes effect here at once, even while abortAndDelete() still waits in the
    // thread's queue, so no token is announced after it.
    if (message.kind == PushMessage::Kind::Token && !message.token.isEmpty() && !m_closed) {
        StartupTrace::mark("push token");
        emit tokenArrived(message.token);
    }
    emit textMessageReceived(text);
}

void PushSocket::send(const QString &text)
{
    // Text sent before open() is dropped.
    if (m_socket)
        m_socket->sendTextMessage(text);
}

void PushSocket::abortAndDelete()
{
    if (m_socket) {
        // Disconnected first, so that abort() does not set off disconnected or failed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    deleteLater();
}
