#pragma once

#include <QObject>

class Allodra;
class EventBus;
class HomeFrame;

// One concern of the home view; it sees only the view's frame.
class HomePart : public QObject
{
    Q_OBJECT
public:
    HomePart(HomeFrame &frame, QObject *parent);

    // Called once, when the map has loaded.
    virtual void registerBusListeners(EventBus &) {}

protected:
    Allodra &app() const;
    HomeFrame &m_frame;
};
