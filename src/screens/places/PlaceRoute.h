#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Allodra;

// The route button's request: it asks the home view for a route to the stored destination and
// tells the person what became of it, since the route waits for a position fix that may take
// long or never come.
class PlaceRoute : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the place details")
    // Empty while there is nothing to say.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY statusChanged)
public:
    PlaceRoute(Allodra &app, QObject *parent);

    QString status() const { return m_status; }
    bool waiting() const { return m_waiting; }

    void ask();

signals:
    void statusChanged();

private:
    void setStatus(bool waiting, const QString &status);

    Allodra &m_app;
    bool m_waiting = false;
    QString m_status;
};
