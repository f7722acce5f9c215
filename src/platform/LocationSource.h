#pragma once

#include <QObject>

#include <optional>

// One fix of the location source, in degrees (WGS 84); either coordinate may be missing.
struct LocationFix
{
    std::optional<double> latitude;
    std::optional<double> longitude;

    bool hasCoordinates() const { return latitude.has_value() && longitude.has_value(); }
};
Q_DECLARE_METATYPE(LocationFix)

// The device's location source. It delivers fixes only while someone listens; a request to
// listen while already listening adds nothing, so one fix serves every request made before it.
class LocationSource : public QObject
{
    Q_OBJECT
public:
    enum class Access {
        Available,
        SwitchedOff, // the user or the system has location off
        Refused,     // the app is not allowed to read the location
    };

    using QObject::QObject;

    // The capability flag "has a location sensor": false when the device has no source at all.
    virtual bool hasLocationSupport() const = 0;
    virtual Access access() const = 0;
    bool isSwitchedOffOrRefused() const { return hasLocationSupport() && access() != Access::Available; }

    virtual void startListening() = 0;
    virtual void stopListening() = 0;
    virtual bool isListening() const = 0;

signals:
    void fixReceived(const LocationFix &fix);
    void accessChanged();
};
