/*
 * Checks that the event bus delivers during dispatchEvent itself, in order of registration, depth
 * first when a listener dispatches again, and to living owners alone. Listeners are registered on
 * the bus of the app inside a TestApp and events are sent through that same app, so both ends
 * share one bus. Listeners append to a local log or raise a counter, and the test compares that
 * record once dispatchEvent returns. The payload tests then check that fields joined into one text
 * split back into the same values.
 */
#include "core/BusEvents.h"
#include "core/Payload.h"
#include "core/StoreKeys.h"
#include "support/TestApp.h"

#include <QtTest>

class TestEventBus : public QObject
{
    Q_OBJECT

private slots:
    void dispatchRunsListenersInRegistrationOrder();
    void nestedDispatchRunsBeforeTheOuterListenerContinues();
    void duplicateRegistrationRunsOnce();
    void destroyedOwnersAreNeverCalled();
    void eventWithoutListenerIsDropped();
    void payloadsJoinAndSplit_data();
    void payloadsJoinAndSplit();
    void valuesHoldingTheSeparatorArriveIntact();
};

// The listeners register as b, a, c while the objects are declared as a, b, c, so an order taken
// from the owners instead of the registrations would show in the log.
void TestEventBus::dispatchRunsListenersInRegistrationOrder()
{
    TestApp t;
    QObject a, b, c;
    QStringList log;
    EventBus &bus = t->bus();
    bus.addEventListener(BusEvents::showInfoOggi, &b, QStringLiteral("h"), [&](const BusEvent &e) { log << "b:" + e.payload; });
    bus.addEventListener(BusEvents::showInfoOggi, &a, QStringLiteral("h"), [&](const BusEvent &e) { log << "a:" + e.payload; });
    // Owner c also listens to another event under the same handler name. A bare "c" in the log
    // would mean that events get mixed up.
    bus.addEventListener(QStringLiteral("other"), &c, QStringLiteral("h"), [&](const BusEvent &) { log << QStringLiteral("c"); });
    bus.addEventListener(BusEvents::showInfoOggi, &c, QStringLiteral("h"), [&](const BusEvent &e) {
        log << "c:" + e.payload;
        // A failing QVERIFY returns from this lambda only; the test is marked as failed, but the
        // dispatch and the outer function go on.
        QVERIFY(e.hasPayload());
    });
    t->dispatchEvent(BusEvents::showInfoOggi, StoreKeys::arrResultRischioOggi);
    QCOMPARE(log, (QStringList{"b:arrResultRischioOggi", "a:arrResultRischioOggi", "c:arrResultRischioOggi"}));

    // Starts as true so that a listener that is not called at all fails the check as well.
    bool sawPayload = true;
    bus.addEventListener(BusEvents::hideShowAllerta, &a, QStringLiteral("h"),
                         [&](const BusEvent &e) { sawPayload = e.hasPayload(); });
    t->dispatchEvent(BusEvents::hideShowAllerta);
    QVERIFY(!sawPayload);
}

// Control goes from the first outer listener into the inner one and back before the second outer
// listener runs. The shared store shows that writes made on the way are visible at once.
void TestEventBus::nestedDispatchRunsBeforeTheOuterListenerContinues()
{
    TestApp t;
    QObject guide, news;
    QStringList log;
    EventBus &bus = t->bus();
    SharedStore *store = t->sharedStore();
    bus.addEventListener(BusEvents::showStatiDiAllertaGuidaView, &guide, QStringLiteral("h"), [&](const BusEvent &) {
        log << QStringLiteral("outer start");
        // This call returns after the inner listener has finished, so "seen" is already written
        // when the next line reads it. A queued dispatch would log "outer end, " with nothing
        // after it.
        t->dispatchEvent(BusEvents::showBtnReturnHome);
        log << QStringLiteral("outer end, ") + store->text(QStringLiteral("seen"));
        store->setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowList"));
    });
    bus.addEventListener(BusEvents::showBtnReturnHome, &news, QStringLiteral("h"), [&](const BusEvent &) {
        log << QStringLiteral("inner");
        store->setValue(QStringLiteral("seen"), QStringLiteral("inner wrote"));
    });
    // Registered after the inner listener but for the outer event, so it has to wait until the
    // nested dispatch is over.
    bus.addEventListener(BusEvents::showStatiDiAllertaGuidaView, &news, QStringLiteral("h"),
                         [&](const BusEvent &) { log << QStringLiteral("second outer"); });
    t->dispatchEvent(BusEvents::showStatiDiAllertaGuidaView, QStringLiteral("showList"));
    QCOMPARE(log, (QStringList{"outer start", "inner", "outer end, inner wrote", "second outer"}));
    // What a listener writes is there for the dispatcher's next statement.
    QCOMPARE(store->text(StoreKeys::previusStateGuida), QStringLiteral("ShowList"));
}

// A registration is known by event, owner and handler name together; repeating all three adds
// nothing. The callback is the same in every call here, so it plays no part in telling them apart.
void TestEventBus::duplicateRegistrationRunsOnce()
{
    TestApp t;
    QObject first, rebuilt;
    int calls = 0;
    EventBus &bus = t->bus();
    const auto count = [&](const BusEvent &) { ++calls; };
    bus.addEventListener(BusEvents::showBtnReturnHome, &first, BusEvents::showBtnReturnHome, count);
    bus.addEventListener(BusEvents::showBtnReturnHome, &first, BusEvents::showBtnReturnHome, count);
    t->dispatchEvent(BusEvents::showBtnReturnHome);
    QCOMPARE(calls, 1);
    // Another instance, or another handler of the same one, is a listener of its own.
    bus.addEventListener(BusEvents::showBtnReturnHome, &rebuilt, BusEvents::showBtnReturnHome, count);
    bus.addEventListener(BusEvents::showBtnReturnHome, &first, QStringLiteral("log"), count);
    // Three listeners remain: first under the event's name, rebuilt under that name, and first
    // under "log". The counter is reset so that the earlier call does not blur the sum.
    calls = 0;
    t->dispatchEvent(BusEvents::showBtnReturnHome);
    QCOMPARE(calls, 3);
}

// Covers an owner deleted before the dispatch and one deleted while it runs.
void TestEventBus::destroyedOwnersAreNeverCalled()
{
    TestApp t;
    EventBus &bus = t->bus();
    QStringList log;
    // These two live on the heap because the test deletes them itself; the others stay on the
    // stack and outlive the dispatch.
    auto *gone = new QObject;
    auto *killedMidway = new QObject;
    QObject stays, killer;
    bus.addEventListener(BusEvents::closeYouTubePlayer, gone, QStringLiteral("h"),
                         [&](const BusEvent &) { log << QStringLiteral("gone"); });
    // Must be registered before killedMidway's listener, so that the deletion happens while that
    // listener is still waiting its turn. One dispatch is the limit, since a second would delete
    // the same pointer again.
    bus.addEventListener(BusEvents::closeYouTubePlayer, &killer, QStringLiteral("h"), [&](const BusEvent &) {
        log << QStringLiteral("killer");
        delete killedMidway;
    });
    bus.addEventListener(BusEvents::closeYouTubePlayer, killedMidway, QStringLiteral("h"),
                         [&](const BusEvent &) { log << QStringLiteral("killed"); });
    bus.addEventListener(BusEvents::closeYouTubePlayer, &stays, QStringLiteral("h"),
                         [&](const BusEvent &) { log << QStringLiteral("stays"); });
    delete gone;
    t->dispatchEvent(BusEvents::closeYouTubePlayer);
    QCOMPARE(log, (QStringList{"killer", "stays"}));
    // Four were registered; the two with dead owners no longer count.
    QCOMPARE(bus.listenerCount(BusEvents::closeYouTubePlayer), 2);
}

void TestEventBus::eventWithoutListenerIsDropped()
{
    TestApp t;
    QObject late;
    int calls = 0;
    // With no listener this must return without harm and leave nothing behind.
    t->dispatchEvent(BusEvents::zoomComune, QStringLiteral("Comune%1%Zeri%A"));
    t->bus().addEventListener(BusEvents::zoomComune, &late, QStringLiteral("h"), [&](const BusEvent &) { ++calls; });
    QCOMPARE(calls, 0); // not queued for a listener that comes later
    t->dispatchEvent(BusEvents::zoomComune);
    QCOMPARE(calls, 1);
}

// The joined text is built by the Payload functions while the table is filled, and the expected
// column spells it out by hand.
void TestEventBus::payloadsJoinAndSplit_data()
{
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("fields");
    QTest::newRow("item") << Payload::item(QStringLiteral("AreaDiAttesa"), QStringLiteral("12"), QStringLiteral("Piazza Città"))
                          << QStringLiteral("AreaDiAttesa%12%Piazza Città") << 3;
    // The semicolon is no separator here: "A;B" stays one field, which makes four.
    QTest::newRow("municipality, two areas")
        << Payload::municipality(QStringLiteral("7"), QStringLiteral("Sant'Agata"), QStringLiteral("A;B"))
        << QStringLiteral("Comune%7%Sant'Agata%A;B") << 4;
    // A null QString is written as the word "null", while the empty texts of the next row leave
    // their field blank.
    QTest::newRow("missing values are null")
        << Payload::municipality(QString(), QString(), QString()) << QStringLiteral("Comune%null%null%null") << 4;
    // Two blank fields put three percent signs in a row, and split must keep the blanks to reach
    // five.
    QTest::newRow("empty is not missing") << Payload::resourceInformation(QStringLiteral("3"), QStringLiteral("Scuola"),
                                                                          QStringLiteral(""), QStringLiteral(""),
                                                                          QStringLiteral("CentroDiComando"))
                                          << QStringLiteral("3%Scuola%%%CentroDiComando") << 5;
    // The percent sign of the value is replaced by EscapedSeparator, so split still finds three
    // fields.
    QTest::newRow("percent in a title stays in its field")
        << Payload::item(QStringLiteral("PuntoCritico"), QStringLiteral("4"), QStringLiteral("Sottopasso 50%"))
        << QStringLiteral("PuntoCritico%4%Sottopasso 50") + Payload::EscapedSeparator << 3;
}

void TestEventBus::payloadsJoinAndSplit()
{
    QFETCH(QString, joined);
    QFETCH(QString, expected);
    QFETCH(int, fields);
    QCOMPARE(joined, expected);
    QCOMPARE(Payload::split(joined).size(), fields);
    // Joining the split fields again must give the same text, so join has to escape whatever split
    // has unescaped.
    QCOMPARE(Payload::join(Payload::split(joined)), joined);
}

void TestEventBus::valuesHoldingTheSeparatorArriveIntact()
{
    // An id holding "%" once made the information view's title a piece of the id.
    const QStringList fields =
        Payload::split(Payload::municipality(QStringLiteral("7%2"), QStringLiteral("Àrola 100%"), QStringLiteral("%")));
    // Without escaping, the text would be "Comune%7%2%Àrola 100%%%" and fall into seven pieces
    // instead of four.
    QCOMPARE(fields,
             QStringList({QStringLiteral("Comune"), QStringLiteral("7%2"), QStringLiteral("Àrola 100%"), QStringLiteral("%")}));
}

QTEST_GUILESS_MAIN(TestEventBus)
#include "tst_eventbus.moc"
