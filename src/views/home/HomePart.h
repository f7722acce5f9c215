#pragma once

#include <QObject>

class Allodra;
class BasicMapHomeView;
class EventBus;

// One concern of the home view; it reaches the frame (boxes, states, stores) through the view.
class HomePart : public QObject
{
    Q_OBJECT
public:
    explicit HomePart(BasicMapHomeView &view);

    // Called once, when the map has loaded.
    virtual void registerBusListeners(EventBus &) {}

protected:
    Allodra &app() const;
    BasicMapHomeView &m_view;
};
