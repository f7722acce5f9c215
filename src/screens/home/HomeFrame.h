#pragma once

#include <QString>

struct StoredChoice;

// What the home view itself gives its parts: its state and title, its pictures, the message
// boxes, the status row, the chosen municipality and the way to a place's details. Each part is
// handed its services when it is built; parts reach each other only through the signals the
// view connects.
class HomeFrame
{
public:
    virtual QString state() const = 0;
    virtual void setState(const QString &state) = 0;
    virtual void setHeading(const QString &title) = 0;
    virtual QString pictureOf(const QString &control) const = 0;

    // titleWindow1: the caller sets title and text; a message waits while another is shown.
    virtual void openAlert(const QString &title, const QString &text) = 0;
    // titleWindow1, and closing this message exits the app.
    virtual void openRestartAlert(const QString &title, const QString &text) = 0;
    // titleWindow3: nothing found for the chosen municipality.
    virtual void openAlertResourceNotFound() = 0;
    virtual void showStatusRow(const QString &topic) = 0;
    // The guide topic of the last layer chosen, without showing the status row.
    virtual void setStatusTopic(const QString &topic) = 0;
    // Pushes `Informazioni` on a place, sliding in from the right over the map.
    virtual void openInformazioni(const QString &item) = 0;
    // The start-up panel's ready message and enter button.
    virtual void setApplicationReady() = 0;

    // The copy of the stored choice every part reads.
    virtual const StoredChoice &choice() const = 0;
    // All three keys read again (absent ones empty).
    virtual void reloadChoice() = 0;
    // The keys that are present read again; errors keep the copy.
    virtual void refreshChoice() = 0;
    // Stores a new choice in one write and takes it as the copy.
    virtual bool storeChoice(const StoredChoice &choice) = 0;

protected:
    ~HomeFrame() = default;
};
