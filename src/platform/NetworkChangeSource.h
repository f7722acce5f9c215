#pragma once

#include <QObject>

// The system's notification that the network configuration changed.
class NetworkChangeSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;

signals:
    void networkChanged();
};
