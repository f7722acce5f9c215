// The push service's messages: whatever arrives, a notification's title and text are the
// message's own strings, and only a token message carries a token.
#include "Harness.h"

#include "platform/DesktopPushClient.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    const PushMessage m = DesktopPushClient::readMessage(QString::fromUtf8(fuzzBytes(data, size)));
    if (m.kind != PushMessage::Kind::Token && !m.token.isEmpty())
        std::abort();
    if (m.kind == PushMessage::Kind::Notification) {
        const QHash<QString, QString> &p = m.notification.parameters;
        if (m.notification.title != p.value(QStringLiteral("title")) || m.notification.text != p.value(QStringLiteral("text")))
            std::abort();
    } else if (!m.notification.parameters.isEmpty()) {
        std::abort();
    }
    return 0;
}
