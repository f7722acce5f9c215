#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class EventBus;
class HomeFrame;

// One concern of the home view; it sees only the view's frame.
class HomePart : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    HomePart(HomeFrame &frame, QObject *parent);

    // Called once, when the map has loaded.
    virtual void registerBusListeners(EventBus &) { }

protected:
    HomeFrame &m_frame;
};
