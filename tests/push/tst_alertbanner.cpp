// Where a pushed alert shows: the banner always, the system's notifications when the app is not
// in front, and the next start when the system has no notification service; the delivery test
// of the emergency page, step by step, on a push client the test drives.
#include "core/AlertBanner.h"
#include "core/RegistrationRecord.h"
#include "platform/fakes/FakePushClient.h"
#include "screens/notifications/NotificationSettings.h"
#include "support/TestApp.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each slot with a _data partner runs once per row of that table. The rows build their own fakes
// and folder or app, so nothing passes from one row to the next.
class TestAlertBanner : public QObject
{
    Q_OBJECT

private slots:
    void whereAnAlertShows_data();
    void whereAnAlertShows();
    void deliveryTestSteps_data();
    void deliveryTestSteps();
    void switchTurnsPushOff();
};

void TestAlertBanner::whereAnAlertShows_data()
{
    // The first two columns set up the situation and the last two hold what is expected: how many
    // notifications the system shows, and whether a new banner object starts out shown.
    QTest::addColumn<bool>("inFront");
    QTest::addColumn<bool>("serviceThere");
    QTest::addColumn<int>("systemShows");
    QTest::addColumn<bool>("bannerAtNextStart");
    QTest::newRow("app in front: the banner only") << true << true << 0 << false;
    QTest::newRow("app behind: the system too") << false << true << 1 << false;
    QTest::newRow("app behind, no notification service: kept for the next start") << false << false << 0 << true;
}

void TestAlertBanner::whereAnAlertShows()
{
    QFETCH(bool, inFront);
    QFETCH(bool, serviceThere);
    QFETCH(int, systemShows);
    QFETCH(bool, bannerAtNextStart);
    // The folder must outlive all the banners below, since the file in it is their only link
    // across a simulated restart. A new folder per row means each first banner starts without a
    // stored alert.
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("notifiche.json"));
    FakePushClient push;
    FakeSystemNotifier notifier;
    notifier.available = serviceThere;
    // The single digits matter: day and month are shown unpadded and the time padded, giving
    // "2/1/2027 07:04:09" further down.
    const QDateTime at(QDate(2027, 1, 2), QTime(7, 4, 9));
    {
        // The first function tells whether the app is in front, the second gives the current time.
        // Fixing both makes the outcome depend on the row alone.
        AlertBanner banner(
            &push, &notifier, file, [inFront] { return inFront; }, [at] { return at; });
        QCOMPARE(banner.lastAlertText(), QStringLiteral("Nessuna allerta ricevuta su questo dispositivo"));
        push.deliverNotification({QStringLiteral("Protezione civile"), QStringLiteral("Allerta arancione"), {}});
        QVERIFY(banner.isShown());
        QCOMPARE(banner.title(), QStringLiteral("Protezione civile"));
        QCOMPARE(banner.text(), QStringLiteral("Allerta arancione"));
        // Empty even in the row without a notification service: the note about it appears only on
        // the banner kept for the next start.
        QCOMPARE(banner.note(), QString());
        QCOMPARE(notifier.shown.size(), systemShows);
        QCOMPARE(banner.lastAlertText(), QStringLiteral("Ultima allerta ricevuta: 2/1/2027 07:04:09"));
    }
    // The first banner was destroyed at the end of the block above, so what this one knows was
    // read back from the file. The time of the last alert must survive in every row, even where no
    // banner is kept.
    AlertBanner next(&push, &notifier, file, [] { return true; });
    QCOMPARE(next.isShown(), bannerAtNextStart);
    QCOMPARE(next.lastAlert(), at);
    if (bannerAtNextStart) {
        QCOMPARE(next.text(), QStringLiteral("Allerta arancione"));
        QCOMPARE(next.note(), AlertBanner::unavailableNote());
        // The spy has to exist before open(), because the signal is counted right after that call.
        QSignalSpy wanted(&next, &AlertBanner::alertPanelWanted);
        next.open();
        QCOMPARE(wanted.size(), 1);
        QVERIFY(!next.isShown());
        // Seen once is enough.
        AlertBanner third(&push, &notifier, file, [] { return true; });
        QVERIFY(!third.isShown());
    }
}

void TestAlertBanner::deliveryTestSteps_data()
{
    // The first three columns say how far the delivery test may get, and a step that fails makes
    // the later ones irrelevant: "never registered" has true for the other two, yet they are not
    // used. The last line is compared as a prefix, so the passing row can leave out the measured
    // time.
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("passed");
    QTest::newRow("never registered") << false << true << true
                                      << "Non riuscito: Registrazione: nessuna registrazione riuscita finora" << false;
    QTest::newRow("service unreachable") << true << false << true
                                         << "Non riuscito: Connessione: servizio di notifica non raggiungibile entro 10 secondi"
                                         << false;
    QTest::newRow("test message lost") << true << true << false
                                       << "Non riuscito: Messaggio di prova non arrivato entro 15 secondi" << false;
    QTest::newRow("all good") << true << true << true << "Messaggio di prova ricevuto dopo" << true;
}

void TestAlertBanner::deliveryTestSteps()
{
    QFETCH(bool, registered);
    QFETCH(bool, connects);
    QFETCH(bool, answers);
    QFETCH(QString, lastLine);
    QFETCH(bool, passed);
    TestApp test;
    test.driveClock();
    // The record has to be on disk before the test starts; without it the run ends at the
    // registration step.
    if (registered)
        QVERIFY((RegistrationRecord{QDateTime(QDate(2027, 1, 1), QTime(23, 5, 0)), QStringLiteral("Zòcca"),
                                    QStringLiteral("registerDevice")}
                     .write(test.dataDir())));
    NotificationSettings settings;
    settings.setApp(&test.app());
    settings.startTest();
    if (registered) {
        QVERIFY(settings.testRunning());
        QCOMPARE(settings.testLines().first(), QStringLiteral("Registrato il 1/1/2027 23:05:00 (Zòcca)"));
        QCOMPARE(test.push.registerRequests, 1); // not connected: it asks to connect
        if (connects) {
            // The flag is set before the signal, so that a handler reading it already sees the
            // connection.
            test.push.connected = true;
            emit test.push.connectedChanged();
            QCOMPARE(test.push.testsAsked.size(), 1);
            // The reply carries the same value that was asked for, which ties it to this run.
            if (answers)
                emit test.push.testMessageReceived(test.push.testsAsked.first());
        }
        // One jump covers both waits, 10 and 15 seconds by the texts in the rows. An unreachable
        // service gives up within it, and so does a lost message, whose wait starts before the
        // clock has moved. In the passing row it also shows that no leftover timeout overturns the
        // result.
        test.clock.advance(NotificationSettings::ConnectWaitMs + NotificationSettings::TestWaitMs);
    }
    // For the unregistered row this comes straight after startTest(), so that failure must be
    // reported at once, without any clock movement.
    QVERIFY(!settings.testRunning());
    QVERIFY2(settings.testLines().last().startsWith(lastLine), qPrintable(settings.testLines().last()));
    QCOMPARE(settings.testPassed(), passed);
    // Holds in both directions: the success text must appear when the run passed and must be
    // absent when it failed.
    QCOMPARE(settings.testResult().startsWith(QLatin1String("Prova riuscita")), passed);
}

void TestAlertBanner::switchTurnsPushOff()
{
    TestApp test;
    NotificationSettings settings;
    settings.setApp(&test.app());
    QVERIFY(settings.notificationsOn());
    QVERIFY(settings.switchText().startsWith(QLatin1String("Attive")));
    QSignalSpy changed(&settings, &NotificationSettings::changed);
    settings.setNotificationsOn(false);
    QVERIFY(!test.push.enabled);
    QVERIFY(settings.switchText().startsWith(QLatin1String("Disattivate")));
    QVERIFY(!changed.isEmpty());
    settings.startTest();
    // The whole list is compared. No registration was stored here either, so a single line about
    // the switch shows that it is checked before the registration.
    QCOMPARE(settings.testLines(), QStringList{QStringLiteral("Non riuscito: Notifiche disattivate")});
}

// Runs on a QCoreApplication, without a GUI: banner and settings are tested as plain objects, with
// no window.
QTEST_GUILESS_MAIN(TestAlertBanner)
#include "tst_alertbanner.moc"
