/*
 * Shows a ring item while the watched control has the active focus, and hides it otherwise. A
 * change of control leads to follow, which moves the focus connection and then lets showFocus
 * bring the ring in line. Nothing is followed before componentComplete, since only then is it
 * known whether a control was given.
 */
#include "FocusRing.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

// One compiled ring per engine, kept as the engine's child.
QQmlComponent *ringComponent(QQmlEngine *engine)
{
    static const char *const name = "allodraFocusRingShape";
    if (auto *component = engine->findChild<QQmlComponent *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return component;
    auto *component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qt/qml/Allodra/Ui/FocusRingShape.qml")),
                                        QQmlComponent::PreferSynchronous, engine);
    component->setObjectName(QLatin1String(name));
    if (component->isError())
        qWarning().noquote() << component->errorString();
    return component;
}

} // namespace

void FocusRing::setControl(QQuickItem *control)
{
    // Noted before the comparison, so that a control given as null also counts and
    // componentComplete does not put the parent in its place.
    m_controlGiven = true;
    if (m_control == control)
        return;
    m_control = control;
    emit controlChanged();
    if (m_complete)
        follow();
}

void FocusRing::setOutside(bool outside)
{
    if (m_outside == outside)
        return;
    m_outside = outside;
    if (m_ring)
        m_ring->setProperty("outside", outside);
    emit outsideChanged();
}

void FocusRing::componentComplete()
{
    m_complete = true;
    if (!m_controlGiven && drawnIn()) {
        m_control = drawnIn();
        emit controlChanged();
    }
    follow();
}

void FocusRing::follow()
{
    // Without this the previous control's focus changes would go on calling showFocus.
    disconnect(m_focus);
    if (m_control)
        m_focus = connect(m_control, &QQuickItem::activeFocusChanged, this, &FocusRing::showFocus);
    showFocus();
}

void FocusRing::showFocus()
{
    const bool focused = m_control && m_control->hasActiveFocus();
    if (m_ring) {
        m_ring->setVisible(focused);
        return;
    }
    QQuickItem *host = drawnIn();
    QQmlContext *context = qmlContext(this);
    if (!focused || !host || !context)
        return;
    QQmlComponent *component = ringComponent(context->engine());
    // Creation is split in two so that the parents and "outside" are in place before
    // completeCreate finishes the ring's bindings and completion handlers.
    QObject *made = component->beginCreate(context);
    m_ring = qobject_cast<QQuickItem *>(made);
    if (!m_ring) {
        delete made;
        return;
    }
    m_ring->setParent(host);
    m_ring->setParentItem(host);
    m_ring->setProperty("outside", m_outside);
    component->completeCreate();
}
