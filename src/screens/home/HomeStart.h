#pragma once

#include <QObject>

#include <memory>

class Allodra;
class HomeConfiguration;
class HomeFrame;
class HomeMapLayers;
class HomeMunicipalities;
class QQmlEngine;

// The home's first requests, sent before its layout is built: the base map, the layer
// descriptions and the municipality query leave while the window's shell loads, and the home
// view takes over the three parts that sent them as it begins. What a part tells the view
// before it exists (a failure's message) waits for it.
class HomeStart : public QObject
{
    Q_OBJECT
public:
    HomeStart(Allodra &app, QObject *parent);
    ~HomeStart() override;

    // The three parts that send the home's first requests, speaking to `frame`; none sent yet.
    struct Parts
    {
        HomeMapLayers *mapLayers;
        HomeMunicipalities *municipalities;
        HomeConfiguration *configuration;
    };
    static Parts makeParts(HomeFrame &frame, Allodra &app, QObject *parent);

    // Sends the requests of the next home view `engine` builds.
    static void begin(QQmlEngine &engine, Allodra &app);
    // The parts begun for `engine`'s home view, once; null when none were begun.
    static HomeStart *take(QQmlEngine *engine);

    // From now on the parts speak to `frame`; what they said before is said now.
    void attach(HomeFrame &frame);

    const Parts &parts() const { return m_parts; }

private:
    class Relay;
    std::unique_ptr<Relay> m_relay;
    Parts m_parts;
};
