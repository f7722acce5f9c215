#include "core/StoreKeys.h"
#include "support/RunningApp.h"

#include "core/AlertBanner.h"
#include "domain/MyPlaces.h"
#include "platform/PushClient.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <memory>

// The keyboard alone on the real window: Escape is the back key whatever has the focus, Tab
// follows the reading order, Enter and Space press.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void escapeGoesBackFromAnyFocus_data();
    void escapeGoesBackFromAnyFocus();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void enterAndSpacePress_data();
    void enterAndSpacePress();
    void cleanup();
    void messageBoxHoldsTheFocus();
    void escapeFromTheAlertBanner();

private:
    QQuickItem *focusItem() const { return m_run->window->activeFocusItem(); }
    QString focused() const { return focusItem() ? focusItem()->objectName() : QString(); }
    // Pushes the screen behind that home button and, with `tab`, selects the tab by keyboard.
    bool open(const QString &button, const QString &tab);
    bool tabTo(const QString &objectName);
    bool backHome();
    // The yellow ring of qml/FocusRing.qml shows round the control.
    static bool ringShown(const QQuickItem *control);

    std::unique_ptr<RunningApp> m_run;
};

void TestKeyboard::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    // A saved place gives the safety screen its rename and remove buttons.
    MyPlace home;
    home.name = QStringLiteral("Casa");
    home.latitude = 44.3685287;
    home.longitude = 9.0580491;
    m_run->app->encryptedStore().setValue(MyPlaces::StoreKey, MyPlaces::toJson({home}));
    QVERIFY(m_run->load());
    m_run->window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_run->window));
    QTRY_VERIFY_WITH_TIMEOUT(m_run->home() && m_run->home()->btnEntraEnabled(), 10000);
    QTRY_VERIFY(m_run->item(QStringLiteral("btnEntra")));
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(m_run->home()->currentState(), QStringLiteral("Base"));
    // A position, so that "Salva la posizione attuale" can be pressed.
    m_run->app->sharedStore()->setValue(StoreKeys::currentLatitude, QStringLiteral("44.380000"));
    m_run->app->sharedStore()->setValue(StoreKeys::currentLongitude, QStringLiteral("9.0400000"));
    QVERIFY(m_run->waitQuiet());
}

bool TestKeyboard::tabTo(const QString &objectName)
{
    for (int i = 0; i < 40 && focused() != objectName; ++i)
        QTest::keyClick(m_run->window, Qt::Key_Tab);
    return focused() == objectName;
}

bool TestKeyboard::open(const QString &button, const QString &tab)
{
    if (!tabTo(button))
        return false;
    QTest::keyClick(m_run->window, Qt::Key_Return);
    if (!QTest::qWaitFor([this] { return m_run->settled(2); }, 5000) || !m_run->waitQuiet())
        return false;
    if (tab.isEmpty())
        return true;
    if (!tabTo(tab))
        return false;
    QTest::keyClick(m_run->window, Qt::Key_Space);
    return m_run->waitQuiet();
}

bool TestKeyboard::ringShown(const QQuickItem *control)
{
    const QList<QQuickItem *> parts = control ? control->findChildren<QQuickItem *>() : QList<QQuickItem *>();
    return std::any_of(parts.cbegin(), parts.cend(), [](const QQuickItem *part) {
        return QByteArray(part->metaObject()->className()).startsWith("FocusRing") && part->isVisible();
    });
}

bool TestKeyboard::backHome()
{
    if (!QTest::qWaitFor([this] { return m_run->settled(1); }, 5000))
        return false;
    return m_run->waitQuiet();
}

void TestKeyboard::escapeGoesBackFromAnyFocus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("focus"); // empty: the screen as it opens

    const QString com = QStringLiteral("btnOptions");
    const QString safe = QStringLiteral("btnSicuro");
    QTest::newRow("Comunicazione") << com << QString() << QString();
    QTest::newRow("tab Notizie") << com << QStringLiteral("tab_Notizie") << QStringLiteral("tab_Notizie");
    QTest::newRow("tab Guida") << com << QStringLiteral("tab_Guida") << QStringLiteral("tab_Guida");
    QTest::newRow("tab Soccorso") << com << QStringLiteral("tab_Soccorso") << QStringLiteral("tab_Soccorso");
    QTest::newRow("news button") << com << QStringLiteral("tab_Notizie") << QStringLiteral("btnCopiaLink");
    QTest::newRow("call") << com << QStringLiteral("tab_Soccorso") << QStringLiteral("imgSkype");
    QTest::newRow("switch") << com << QStringLiteral("tab_Soccorso") << QStringLiteral("swNotifiche");
    QTest::newRow("return home") << com << QStringLiteral("tab_Soccorso") << QStringLiteral("btnReturnHome");
    QTest::newRow("Sono al sicuro?") << safe << QString() << QString();
    QTest::newRow("safety back button") << safe << QString() << QStringLiteral("btnBack");
    QTest::newRow("safety rename") << safe << QString() << QStringLiteral("btnRinomina1");
    QTest::newRow("safety save here") << safe << QString() << QStringLiteral("btnAggiungiQui");
    QTest::newRow("Ricerche chooser") << QStringLiteral("btnComune") << QString() << QStringLiteral("ddListComuni");
    QTest::newRow("Informazioni tab") << QStringLiteral("btnInfo") << QString() << QStringLiteral("tab_Info");
}

void TestKeyboard::escapeGoesBackFromAnyFocus()
{
    QFETCH(QString, button);
    QFETCH(QString, tab);
    QFETCH(QString, focus);
    QVERIFY2(open(button, tab), qPrintable(focused()));
    if (!focus.isEmpty()) {
        QVERIFY2(tabTo(focus), qPrintable(focused()));
        // The ring shows where the focus is.
        QVERIFY(m_run->shot(QStringLiteral("keyboard-focus-") + focus + QStringLiteral(".png")));
    }
    QTest::keyClick(m_run->window, Qt::Key_Escape);
    QVERIFY2(backHome(), qPrintable(m_run->mainStack()->currentView() + QStringLiteral(" kept the key; focus: ") + focused()));
}

void TestKeyboard::tabFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("order"); // from the top left, as it reads

    // The home: the top menu and its side buttons, the map's tools, the alert icons with the
    // line about a saved place under alert, then the resource and risk menus.
    QTest::newRow("home") << QString() << QString()
                          << QStringList{QStringLiteral("btnOptions"),       QStringLiteral("btnComune"),
                                         QStringLiteral("btnInfo"),          QStringLiteral("btnSicuro"),
                                         QStringLiteral("imgMeteo"),         QStringLiteral("btnZoomIn"),
                                         QStringLiteral("btnZoomOut"),       QStringLiteral("btnZoomToCurrentLocation"),
                                         QStringLiteral("btnIdrogeologico"), QStringLiteral("btnIdraulico"),
                                         QStringLiteral("btnTemporali"),     QStringLiteral("btnVento"),
                                         QStringLiteral("btnNeve"),          QStringLiteral("btnGhiaccio"),
                                         QStringLiteral("btnMareggiate"),    QStringLiteral("lblSafetyLine"),
                                         QStringLiteral("imgMenuRisorse"),   QStringLiteral("imgMenuRischi")};
    // The emergency page: the bar, the call first, the position, the notifications, the way
    // back to the map floating above the tabs, the tabs.
    QTest::newRow("emergency")
        << QStringLiteral("btnOptions") << QStringLiteral("tab_Soccorso")
        << QStringList{QStringLiteral("btnBack"),     QStringLiteral("imgSkype"),          QStringLiteral("imgGps"),
                       QStringLiteral("swNotifiche"), QStringLiteral("btnProvaNotifiche"), QStringLiteral("btnReturnHome"),
                       QStringLiteral("tab_Notizie"), QStringLiteral("tab_Guida"),         QStringLiteral("tab_Soccorso")};
    // "Sono al sicuro?": each card's nearest waiting area and its buttons, then the save button.
    QTest::newRow("safety") << QStringLiteral("btnSicuro") << QString()
                            << QStringList{QStringLiteral("btnBack"),        QStringLiteral("lblAreaAttesa0"),
                                           QStringLiteral("lblAreaAttesa1"), QStringLiteral("btnRinomina1"),
                                           QStringLiteral("btnRimuovi1"),    QStringLiteral("btnAggiungiQui")};
}

void TestKeyboard::tabFollowsReadingOrder()
{
    QFETCH(QString, button);
    QFETCH(QString, tab);
    QFETCH(QStringList, order);
    if (!button.isEmpty())
        QVERIFY2(open(button, tab), qPrintable(focused()));
    QVERIFY2(tabTo(order.constFirst()), qPrintable(focused()));
    // From the first control of the reading order round to it again; each shows its ring.
    QStringList chain;
    QStringList unringed;
    for (int i = 0; i < 40; ++i) {
        chain << focused();
        if (!ringShown(focusItem()))
            unringed << focused();
        QTest::keyClick(m_run->window, Qt::Key_Tab);
        if (focused() == order.constFirst())
            break;
    }
    QVERIFY(m_run->shot(QStringLiteral("keyboard-") + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
    QCOMPARE(chain, order);
    QVERIFY2(unringed.isEmpty(), qPrintable(QStringLiteral("no focus ring: ") + unringed.join(QStringLiteral(", "))));
    if (!button.isEmpty()) {
        QTest::keyClick(m_run->window, Qt::Key_Escape);
        QVERIFY(backHome());
    }
}

void TestKeyboard::enterAndSpacePress_data()
{
    QTest::addColumn<QString>("button"); // the screen's button on the home, empty for the home
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown"); // what the press brings up: an item or the screen on top

    const QString com = QStringLiteral("btnOptions");
    const QString tab = QStringLiteral("tab_Soccorso");
    const QString emergency = QStringLiteral("SoccorsoView");
    QTest::newRow("tab, Enter") << com << tab << int(Qt::Key_Return) << emergency;
    QTest::newRow("tab, keypad Enter") << com << tab << int(Qt::Key_Enter) << emergency;
    QTest::newRow("tab, Space") << com << tab << int(Qt::Key_Space) << emergency;
    const QString line = QStringLiteral("lblSafetyLine");
    const QString safety = QStringLiteral("SicurezzaView");
    QTest::newRow("home line, Enter") << QString() << line << int(Qt::Key_Return) << safety;
    QTest::newRow("home line, Space") << QString() << line << int(Qt::Key_Space) << safety;
    QTest::newRow("nearest waiting area, Enter") << QStringLiteral("btnSicuro") << QStringLiteral("lblAreaAttesa1")
                                                 << int(Qt::Key_Return) << QStringLiteral("Informazioni");
}

void TestKeyboard::enterAndSpacePress()
{
    QFETCH(QString, button);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, shown);
    if (!button.isEmpty())
        QVERIFY2(open(button, QString()), qPrintable(focused()));
    const auto isShown = [&] { return m_run->item(shown) || m_run->mainStack()->currentView() == shown; };
    QVERIFY(!isShown());
    QVERIFY2(tabTo(control), qPrintable(focused()));
    QTest::keyClick(m_run->window, Qt::Key(key));
    QTRY_VERIFY_WITH_TIMEOUT(isShown(), 5000);
    // Back one screen at a time.
    for (int i = 0; i < 3 && m_run->mainStack()->depth() > 1; ++i) {
        QVERIFY(m_run->waitQuiet());
        QTest::keyClick(m_run->window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_run->stackView()->property("busy").toBool(), 5000);
    }
    QVERIFY(backHome());
}

void TestKeyboard::cleanup()
{
    // A failed row leaves its screen open; the next row starts from the map.
    if (m_run->mainStack()->depth() > 1) {
        m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
        QVERIFY(backHome());
    }
}

void TestKeyboard::messageBoxHoldsTheFocus()
{
    // A box of the home's over a pushed screen takes the focus from the control that had it,
    // keeps Tab and Escape while it is open, and gives the focus back when it closes.
    QVERIFY2(open(QStringLiteral("btnSicuro"), QString()), qPrintable(focused()));
    QVERIFY2(tabTo(QStringLiteral("btnRinomina1")), qPrintable(focused()));
    m_run->home()->openAlert(QStringLiteral("Gps"), QStringLiteral("Servizio di localizzazione disattivato"));
    QTRY_COMPARE(focused(), QStringLiteral("messageBoxClose"));
    QVERIFY(m_run->shot(QStringLiteral("keyboard-focus-messageBoxClose.png")));
    QVERIFY(ringShown(focusItem()));
    QTest::keyClick(m_run->window, Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("messageBoxClose"));
    QTest::keyClick(m_run->window, Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("messageBoxClose"));
    QTest::keyClick(m_run->window, Qt::Key_Escape);
    QVERIFY(m_run->home()->titleWindow1()->shown());
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("SicurezzaView"));
    QTest::keyClick(m_run->window, Qt::Key_Return);
    QTRY_VERIFY(!m_run->home()->titleWindow1()->shown());
    QTRY_COMPARE(focused(), QStringLiteral("btnRinomina1"));
    QTest::keyClick(m_run->window, Qt::Key_Escape);
    QVERIFY(backHome());
}

void TestKeyboard::escapeFromTheAlertBanner()
{
    // The banner lies over the screens, outside their stack: its controls pass Escape on too.
    QVERIFY2(open(QStringLiteral("btnOptions"), QString()), qPrintable(focused()));
    m_run->app->alertBanner()->show(
        PushNotification{QStringLiteral("Protezione civile"), QStringLiteral("Allerta arancione"), {}});
    QTRY_VERIFY(m_run->item(QStringLiteral("btnChiudiAvviso")));
    QVERIFY2(tabTo(QStringLiteral("btnChiudiAvviso")), qPrintable(focused()));
    QVERIFY(ringShown(focusItem()));
    QTest::keyClick(m_run->window, Qt::Key_Escape);
    QVERIFY(backHome());
    QVERIFY2(tabTo(QStringLiteral("btnChiudiAvviso")), qPrintable(focused()));
    QTest::keyClick(m_run->window, Qt::Key_Return);
    QTRY_VERIFY(!m_run->item(QStringLiteral("alertBanner")));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
