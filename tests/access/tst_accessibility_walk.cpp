#include "AccessibleTree.h"

#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <memory>

// A screen reader's walk through every screen of the real window, and the journey from the first
// start to the emergency call with the keyboard alone.
class TestAccessibilityWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStartByKeyboard();
    void homeAndItsPanels();
    void alertLevelsInWords();
    void pushedScreens();
    void messageBox();
    void emergencyCallByKeyboard();
    void cleanupTestCase();

private:
    QQuickWindow *window() const { return m_run->window; }
    BasicMapHomeView *home() const { return m_run->home(); }
    ViewStack *mainStack() const { return window()->property("mainStack").value<ViewStack *>(); }
    QString focused() const { return window()->activeFocusItem() ? window()->activeFocusItem()->objectName() : QString(); }
    // Walks the tree as it is now, prints what it found and fails on any fault.
    void walkScreen(const QString &screen);
    bool pressNamed(const QString &name, bool prefix = false);
    // Tab until the control of that object name has the focus.
    bool tabTo(const QString &objectName);
    void back();
    void guidePage();
    // The back key, back to the map.
    bool backHome();

    std::unique_ptr<RunningApp> m_run;
    QStringList m_walked;
    int m_controls = 0;
};

void TestAccessibilityWalk::initTestCase()
{
    // Qt Quick Controls give their roles only while a screen reader's bridge is up: AT-SPI on a
    // real (X) window with a session bus. Offscreen the tree would lack them.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real window: xvfb-run -a dbus-run-session -- env QT_QPA_PLATFORM=xcb (scripts/test runs it so)");
    QAccessible::setActive(true);
    // The bridge comes up once it has reached the accessibility bus.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        QSKIP("the AT-SPI bridge is not active: run under dbus-run-session with at-spi2-core and "
              "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    m_run = std::make_unique<RunningApp>(true, true);
    QVERIFY(m_run->load());
    window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void TestAccessibilityWalk::walkScreen(const QString &screen)
{
    QVERIFY(m_run->waitQuiet());
    const AccessibleTree tree = AccessibleTree::of(window());
    QStringList names;
    for (const AccessibleTree::Control &control : tree.controls)
        names << QStringLiteral("%1 \"%2\"")
                     .arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(control.role)), control.name);
    qInfo().noquote() << QStringLiteral("%1: %2 controls").arg(screen).arg(tree.controls.size());
    for (const QString &name : std::as_const(names))
        qInfo().noquote() << "   " << name;
    m_walked << screen;
    m_controls += int(tree.controls.size());
    QVERIFY2(!tree.controls.isEmpty(), qPrintable(screen));
    QVERIFY2(tree.faults.isEmpty(), qPrintable(screen + QStringLiteral(":\n") + tree.faults.join(QLatin1Char('\n'))));
}

bool TestAccessibilityWalk::pressNamed(const QString &name, bool prefix)
{
    return AccessibleTree::press(AccessibleTree::find(window(), name, prefix));
}

bool TestAccessibilityWalk::tabTo(const QString &objectName)
{
    for (int i = 0; i < 60 && focused() != objectName; ++i)
        QTest::keyClick(window(), Qt::Key_Tab);
    return focused() == objectName;
}

void TestAccessibilityWalk::back()
{
    QTest::keyClick(window(), Qt::Key_Escape);
}

bool TestAccessibilityWalk::backHome()
{
    // Escape is the back key whatever has the focus: a tab button, a control of the page.
    const QString from = mainStack()->currentView() + QStringLiteral(", focus on ") + focused();
    back();
    if (!QTest::qWaitFor([this] { return mainStack()->depth() == 1; }, 5000)) {
        qWarning().noquote() << "Escape did not go back from" << from;
        return false;
    }
    return m_run->waitQuiet();
}

void TestAccessibilityWalk::firstStartByKeyboard()
{
    QTRY_COMPARE_WITH_TIMEOUT(home()->currentState(), QStringLiteral("SelectComune"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Scegli il tuo comune")), 10000);
    walkScreen(QStringLiteral("Primo avvio"));

    // The chooser takes the keys: a letter commits the first municipality it begins, the one
    // with the longest list of waiting areas in the demo.
    QVERIFY2(tabTo(QStringLiteral("ddListSelectComnune")), qPrintable(focused()));
    QTest::keyClick(window(), Qt::Key_B);
    QTRY_COMPARE(window()->activeFocusItem()->property("currentText").toString(), QStringLiteral("Borgo d'Allodra"));
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Entra")), 10000);
    QVERIFY2(tabTo(QStringLiteral("btnEntra")), qPrintable(focused()));
    QTRY_VERIFY_WITH_TIMEOUT(window()->activeFocusItem()->isEnabled(), 10000);
    walkScreen(QStringLiteral("Comune scelto"));
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(home()->currentState(), QStringLiteral("Base"), 10000);
}

void TestAccessibilityWalk::homeAndItsPanels()
{
    walkScreen(QStringLiteral("Mappa"));

    QVERIFY(pressNamed(QStringLiteral("Menu delle risorse")));
    QTRY_VERIFY(AccessibleTree::find(window(), QStringLiteral("Aree di attesa")));
    walkScreen(QStringLiteral("Menu delle risorse"));
    QVERIFY(pressNamed(QStringLiteral("Aree di attesa")));
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Informazioni su "), true), 10000);
    walkScreen(QStringLiteral("Aree di attesa"));
    // Rows recycled for a shorter list must not tell the names of the longer one.
    QVERIFY(pressNamed(QStringLiteral("Menu delle risorse")));
    QTRY_VERIFY(AccessibleTree::find(window(), QStringLiteral("Centri di comando")));
    QVERIFY(pressNamed(QStringLiteral("Centri di comando")));
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Informazioni su "), true), 10000);
    walkScreen(QStringLiteral("Centri di comando"));
    QVERIFY(pressNamed(QStringLiteral("Chiudi il pannello delle risorse")));

    QVERIFY(pressNamed(QStringLiteral("Menu dei rischi")));
    QTRY_VERIFY(AccessibleTree::find(window(), QStringLiteral("Punti critici")));
    QAccessibleInterface *toggle = AccessibleTree::find(window(), QStringLiteral("Punti critici"));
    QCOMPARE(toggle->role(), QAccessible::CheckBox);
    QVERIFY(!toggle->state().checked);
    walkScreen(QStringLiteral("Menu dei rischi"));
    QVERIFY(AccessibleTree::press(toggle));
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Punti critici"))->state().checked, 10000);
    QVERIFY(pressNamed(QStringLiteral("Chiudi il menu dei rischi")));
    QTRY_VERIFY(!AccessibleTree::find(window(), QStringLiteral("Punti critici")));
    // The toggle showed the timed status row: the later screens are walked without it, however
    // fast the walk goes.
    QTRY_VERIFY_WITH_TIMEOUT(!home()->groupMessageVisible(), 10000);
}

void TestAccessibilityWalk::alertLevelsInWords()
{
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Vento, oggi: livello "), true), 10000);
    QVERIFY(pressNamed(QStringLiteral("Vento, oggi: "), true));
    QTRY_COMPARE_WITH_TIMEOUT(home()->currentState(), QStringLiteral("ShowAllerta"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Rischio idrogeologico, oggi: livello "), true),
                             10000);
    walkScreen(QStringLiteral("Allerte di oggi"));
    QVERIFY(pressNamed(QStringLiteral("Allerte di domani")));
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Vento, domani: livello "), true), 10000);
    walkScreen(QStringLiteral("Allerte di domani"));
    QVERIFY(pressNamed(QStringLiteral("Vento, domani: "), true));
    QTRY_VERIFY_WITH_TIMEOUT(!AccessibleTree::find(window(), QStringLiteral("Vento, domani: "), true), 10000);
    walkScreen(QStringLiteral("Spiegazione del livello"));
    back();
    back();
    QTRY_COMPARE_WITH_TIMEOUT(home()->currentState(), QStringLiteral("Base"), 10000);
}

void TestAccessibilityWalk::guidePage()
{
    // A guide page's text is read out, not just announced.
    QVERIFY(pressNamed(QStringLiteral("Apri la sezione Stati di allerta")));
    QTRY_VERIFY_WITH_TIMEOUT(AccessibleTree::find(window(), QStringLiteral("Vento, Livello 3"), true), 10000);
    walkScreen(QStringLiteral("Guida / Stati di allerta"));
    QVERIFY(pressNamed(QStringLiteral("Vento, Livello 3"), true));
    QTRY_VERIFY_WITH_TIMEOUT(!AccessibleTree::find(window(), QStringLiteral("Vento, Livello 3"), true), 10000);
    walkScreen(QStringLiteral("Guida / pagina Vento, livello 3"));
}

void TestAccessibilityWalk::pushedScreens()
{
    struct Screen
    {
        QString button;
        QString view;
        QStringList tabs;
    };
    const QList<Screen> screens = {
        {QStringLiteral("Comunicazioni"),
         QStringLiteral("Comunicazione"),
         {QStringLiteral("Notizie"), QStringLiteral("Guida"), QStringLiteral("Soccorso")}},
        {QStringLiteral("Cerca comune"), QStringLiteral("Ricerche"), {}},
        {QStringLiteral("Informazioni sul comune"), QStringLiteral("Informazioni"), {}},
        {QStringLiteral("Sono al sicuro? "), QStringLiteral("SicurezzaView"), {}},
    };
    for (const Screen &screen : screens) {
        QVERIFY2(pressNamed(screen.button, screen.button.endsWith(QLatin1Char(' '))), qPrintable(screen.button));
        QTRY_COMPARE_WITH_TIMEOUT(mainStack()->currentView(), screen.view, 10000);
        walkScreen(screen.view);
        for (const QString &tab : screen.tabs) {
            QVERIFY2(pressNamed(tab), qPrintable(tab));
            walkScreen(screen.view + QStringLiteral(" / ") + tab);
            if (tab == QLatin1String("Guida"))
                guidePage();
        }
        QVERIFY(backHome());
    }
}

namespace {

// What the window told the screen reader while a recorder was installed.
struct Told
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString description;
    QString objectName;
};
QList<Told> told;

void recordTold(QAccessibleEvent *event)
{
    QAccessibleInterface *node = event->accessibleInterface();
    if (!node || (event->type() != QAccessible::Alert && event->type() != QAccessible::Focus))
        return;
    told << Told{event->type(), node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                 node->object() ? node->object()->objectName() : QString()};
}

} // namespace

void TestAccessibilityWalk::messageBox()
{
    // The box is read out as it appears and takes the focus from where it was; closed, it gives
    // the focus back there.
    QVERIFY2(tabTo(QStringLiteral("btnSicuro")), qPrintable(focused()));
    told.clear();
    // The recorder stands in for the bridge for the moment the box opens.
    QAccessible::installUpdateHandler(recordTold);
    home()->openAlert(QStringLiteral("Gps"), QStringLiteral("Servizio di localizzazione disattivato"));
    const QString closeName = QStringLiteral("Chiudi il messaggio «Gps»");
    QTRY_VERIFY(AccessibleTree::find(window(), closeName));
    QTRY_COMPARE(focused(), QStringLiteral("messageBoxClose"));
    QTRY_VERIFY(std::any_of(told.cbegin(), told.cend(), [](const Told &t) { return t.type == QAccessible::Alert; }));
    QAccessible::installUpdateHandler(nullptr);
    const Told alert = *std::find_if(told.cbegin(), told.cend(), [](const Told &t) { return t.type == QAccessible::Alert; });
    QCOMPARE(alert.role, QAccessible::Dialog);
    QCOMPARE(alert.name, QStringLiteral("Gps"));
    QCOMPARE(alert.description, QStringLiteral("Servizio di localizzazione disattivato"));
    QVERIFY(std::any_of(told.cbegin(), told.cend(), [](const Told &t) {
        return t.type == QAccessible::Focus && t.objectName == QLatin1String("messageBoxClose");
    }));

    // The close control sits in the dialog of that name and is told apart from every control behind.
    QAccessibleInterface *dialog = AccessibleTree::find(window(), closeName)->parent();
    while (dialog && dialog->role() != QAccessible::Dialog)
        dialog = dialog->parent();
    QVERIFY(dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Gps"));
    walkScreen(QStringLiteral("Messaggio"));
    const AccessibleTree tree = AccessibleTree::of(window());
    QCOMPARE(std::count_if(tree.controls.cbegin(), tree.controls.cend(),
                           [&](const AccessibleTree::Control &c) { return c.name == closeName; }),
             1);

    // The box keeps the keys while it is open: Tab stays in it, Escape leaves it to be answered.
    QTest::keyClick(window(), Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("messageBoxClose"));
    back();
    QVERIFY(home()->titleWindow1()->shown());
    QTest::keyClick(window(), Qt::Key_Space);
    QTRY_VERIFY(!AccessibleTree::find(window(), closeName));
    QTRY_COMPARE(focused(), QStringLiteral("btnSicuro"));
}

void TestAccessibilityWalk::emergencyCallByKeyboard()
{
    QVERIFY2(tabTo(QStringLiteral("btnOptions")), qPrintable(focused()));
    QVERIFY(m_run->shot(QStringLiteral("a11y_focus_home.png")));
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(mainStack()->currentView(), QStringLiteral("Comunicazione"), 10000);
    QVERIFY(m_run->waitQuiet());
    QVERIFY2(tabTo(QStringLiteral("tab_Soccorso")), qPrintable(focused()));
    QVERIFY(m_run->shot(QStringLiteral("a11y_focus_tab.png")));
    QTest::keyClick(window(), Qt::Key_Space);
    QVERIFY(m_run->waitQuiet());
    QVERIFY2(tabTo(QStringLiteral("imgSkype")), qPrintable(focused()));
    QVERIFY(m_run->shot(QStringLiteral("a11y_focus_call.png")));
    const qsizetype before = m_run->test->urlOpener.openedTexts.size() + m_run->test->urlOpener.opened.size();
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_VERIFY(m_run->test->urlOpener.openedTexts.size() + m_run->test->urlOpener.opened.size() > before);
    QVERIFY(backHome());
}

void TestAccessibilityWalk::cleanupTestCase()
{
    qInfo().noquote() << QStringLiteral("Screens walked: %1 (%2); controls found: %3")
                             .arg(m_walked.size())
                             .arg(m_walked.join(QStringLiteral(", ")))
                             .arg(m_controls);
    m_run.reset();
}

QTEST_MAIN(TestAccessibilityWalk)
#include "tst_accessibility_walk.moc"
