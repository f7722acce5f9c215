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
public:
    enum Direction { Up, Down, Left, Right };
    Q_ENUM(Direction)

    Direction direction = Left;
    bool cover = false;
    int duration = 600;

    static Transition slide(Direction d) { return {d, false, 600}; }
    static Transition coverSlide(Direction d) { return {d, true, 600}; }
    bool operator==(const Transition &) const = default;
};
