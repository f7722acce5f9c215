#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The body of the guide's open section: an item that keeps itself right after one of its
// siblings, the open section's header, so that their column lays it out just below it. One
// body for the whole list keeps every section a plain header.
class GuidaBodySlot : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *after READ after WRITE setAfter NOTIFY afterChanged)
public:
    explicit GuidaBodySlot(QQuickItem *parent = nullptr);

    QQuickItem *after() const { return m_after; }
    void setAfter(QQuickItem *after);

signals:
    void afterChanged();

private:
    QPointer<QQuickItem> m_after;
};
