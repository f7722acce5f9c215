#pragma once

#include "platform/PushConsent.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The in-app question "may Allodra send you notifications?", laid out by the layout like a
// system permission prompt; the desktop push client asks it through the consent port.
class PushPermissionPrompt : public QObject, public PushConsent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the composition root")
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
public:
    using QObject::QObject;

    bool isOpen() const { return bool(m_answer); }
    QString title() const { return QStringLiteral("Consentire ad Allodra di inviarti notifiche?"); }
    QString text() const
    {
        return QStringLiteral("Le notifiche possono includere avvisi di allerta della protezione civile per il tuo comune.");
    }

    void askPushConsent(std::function<void(bool)> answer) override;
    Q_INVOKABLE void allow() { answer(true); }
    Q_INVOKABLE void deny() { answer(false); }

signals:
    void openChanged();

private:
    void answer(bool granted);

    std::function<void(bool)> m_answer;
};
