/*
 * Starts the home's map, configuration and municipality parts before the view exists, and hands
 * them over once it does. begin leaves a start on the QML engine, take removes it from there, and
 * attach joins it to the real frame. Until then the parts talk to a relay, which queues what they
 * tell the frame and answers what they ask with defaults. The parts hold a reference to that
 * relay, so it has to be made before them and destroyed after them.
 */
#include "screens/home/HomeStart.h"

#include "core/Allodra.h"
#include "domain/StoredChoice.h"
#include "net/StartupTrace.h"
#include "screens/home/HomeConfiguration.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"

#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace {

// The dynamic property under which the engine carries a start from begin to take.
constexpr char Key[] = "allodraHomeStart";

} // namespace

// The view's frame as the early parts see it: until the view is there, messages wait and
// nothing else is asked of it (answers wait for the map, which the view owns).
class HomeStart::Relay : public HomeFrame
{
public:
    // m_frame is set before the replay, so a message sent while it runs goes straight to the
    // frame. The exchange empties the list, so a second attach repeats nothing. The frame is held
    // by plain pointer and must outlive its use here.
    void attach(HomeFrame &frame)
    {
        m_frame = &frame;
        for (const std::function<void(HomeFrame &)> &told : std::exchange(m_waiting, {}))
            told(frame);
    }

    QString state() const override { return m_frame ? m_frame->state() : QStringLiteral("Loading"); }
    void setState(const QString &state) override
    {
        // Captured by value: the caller's string may be gone by the time the message is delivered.
        tell([state](HomeFrame &f) { f.setState(state); });
    }
    void setHeading(const QString &title) override
    {
        tell([title](HomeFrame &f) { f.setHeading(title); });
    }
    QString pictureOf(const QString &control) const override { return m_frame ? m_frame->pictureOf(control) : QString(); }
    void openAlert(const QString &title, const QString &text) override
    {
        tell([title, text](HomeFrame &f) { f.openAlert(title, text); });
    }
    void openRestartAlert(const QString &title, const QString &text) override
    {
        tell([title, text](HomeFrame &f) { f.openRestartAlert(title, text); });
    }
    void openAlertResourceNotFound() override
    {
        tell([](HomeFrame &f) { f.openAlertResourceNotFound(); });
    }
    void showStatusRow(const QString &topic) override
    {
        tell([topic](HomeFrame &f) { f.showStatusRow(topic); });
    }
    void setStatusTopic(const QString &topic) override
    {
        tell([topic](HomeFrame &f) { f.setStatusTopic(topic); });
    }
    void openInformazioni(const QString &item) override
    {
        tell([item](HomeFrame &f) { f.openInformazioni(item); });
    }
    void setApplicationReady() override
    {
        tell([](HomeFrame &f) { f.setApplicationReady(); });
    }
    const StoredChoice &choice() const override
    {
        // Static, so the reference handed out before a frame is attached stays valid.
        static const StoredChoice none;
        return m_frame ? m_frame->choice() : none;
    }
    void reloadChoice() override
    {
        tell([](HomeFrame &f) { f.reloadChoice(); });
    }
    void refreshChoice() override
    {
        tell([](HomeFrame &f) { f.refreshChoice(); });
    }
    // The caller needs the result at once, so this cannot wait in the queue: without a frame
    // nothing is stored and the answer is false.
    bool storeChoice(const StoredChoice &choice) override { return m_frame && m_frame->storeChoice(choice); }

private:
    void tell(const std::function<void(HomeFrame &)> &what)
    {
        if (m_frame)
            what(*m_frame);
        else
            m_waiting.append(what);
    }

    HomeFrame *m_frame = nullptr;
    QList<std::function<void(HomeFrame &)>> m_waiting;
};

HomeStart::Parts HomeStart::makeParts(HomeFrame &frame, Allodra &app, QObject *parent)
{
    const Settings &settings = app.settings();
    // Made first, because the municipalities are given its map and its layer.
    auto *mapLayers = new HomeMapLayers(frame, settings.mapServerUrl, app.network(), app.dataDir(), parent);
    auto *municipalities = new HomeMunicipalities(frame, *app.sharedStore(), app.dataDir(), mapLayers->map(),
                                                  mapLayers->layer(FeatureKind::Comuni), parent);
    auto *configuration = new HomeConfiguration(frame, settings, app.network(), parent);
    connect(configuration, &HomeConfiguration::layersPrepared, municipalities, &HomeMunicipalities::onLayersPrepared,
            Qt::UniqueConnection);
    return {mapLayers, municipalities, configuration};
}

HomeStart::HomeStart(Allodra &app, QObject *parent)
    : QObject(parent)
    , m_relay(std::make_unique<Relay>())
    , m_parts(makeParts(*m_relay, app, this))
{
    // makeParts has already connected layersPrepared, so the municipalities are listening before
    // the prefetch begins.
    m_parts.mapLayers->initialise();
    m_parts.configuration->prefetch();
}

// The parts go before the frame they hold.
HomeStart::~HomeStart()
{
    // Left to the QObject base, these children would be deleted only after m_relay was gone. The
    // map layers go last, since the municipalities were given their map.
    delete m_parts.configuration;
    delete m_parts.municipalities;
    delete m_parts.mapLayers;
}

void HomeStart::begin(QQmlEngine &engine, Allodra &app)
{
    StartupTrace::mark("home requests");
    // A start that was never taken goes, with its parts, before a new one replaces it; deleting
    // null does nothing.
    delete take(&engine);
    engine.setProperty(Key, QVariant::fromValue(static_cast<QObject *>(new HomeStart(app, &engine))));
}

HomeStart *HomeStart::take(QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    // A missing property gives null. Clearing it makes a second take return null, but the start
    // itself remains the engine's child.
    auto *start = qobject_cast<HomeStart *>(engine->property(Key).value<QObject *>());
    engine->setProperty(Key, QVariant());
    return start;
}

void HomeStart::attach(HomeFrame &frame)
{
    m_relay->attach(frame);
}
