#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The ring round a control that has the keyboard focus: without it a keyboard user cannot see
// where Enter or Space will land. It draws in the item it is declared in, round it (`outside`,
// three layout units out) or on its edge; `control` (that item unless told) is whose focus it
// shows. The ring's item (FocusRingShape.qml) is built the first time the control takes the
// focus: most controls never do, and each screen has many.
class FocusRing : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(bool outside READ outside WRITE setOutside NOTIFY outsideChanged)
public:
    using QObject::QObject;

    QQuickItem *control() const { return m_control; }
    void setControl(QQuickItem *control);
    bool outside() const { return m_outside; }
    void setOutside(bool outside);

    void classBegin() override { }
    void componentComplete() override;

signals:
    void controlChanged();
    void outsideChanged();

private:
    void follow();
    void showFocus();
    QQuickItem *drawnIn() const { return qobject_cast<QQuickItem *>(parent()); }

    QPointer<QQuickItem> m_control;
    QPointer<QQuickItem> m_ring;
    QMetaObject::Connection m_focus;
    bool m_controlGiven = false;
    bool m_outside = true;
    bool m_complete = false;
};
