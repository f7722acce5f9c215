#pragma once

#include <QObject>
#include <QUrl>

// One reachability check of a probe page; every check reports exactly once.
class Reachability : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void check(const QUrl &probe) = 0;

signals:
    void checked(bool reachable);
};
