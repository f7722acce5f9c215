#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A slide of the incoming or outgoing view. In cover mode the new view slides over the old
// one, which stays still; in plain mode both move together.
class Transition
{
    Q_GADGET
    QML_VALUE_TYPE(transition)
    Q_PROPERTY(Direction direction MEMBER direction)
    Q_PROPERTY(bool cover MEMBER cover)
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(int dx READ dx)
    Q_PROPERTY(int dy READ dy)
public:
    enum Direction { Up, Down, Left, Right };
    Q_ENUM(Direction)

    Direction direction = Left;
    bool cover = false;
    int duration = 600;

    static Transition slide(Direction d) { return {d, false, 600}; }
    static Transition coverSlide(Direction d) { return {d, true, 600}; }
    // The platform's back: the views move right together.
    static Transition back() { return slide(Right); }

    // Where the views move, -1, 0 or +1 per axis (right and down positive): the incoming view
    // arrives from the opposite side, the outgoing one leaves that way.
    int dx() const { return direction == Left ? -1 : direction == Right ? 1 : 0; }
    int dy() const { return direction == Up ? -1 : direction == Down ? 1 : 0; }
    bool operator==(const Transition &) const = default;
};
