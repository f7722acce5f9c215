#include "screens/news/Comunicazione.h"
#include "screens/places/Informazioni.h"
#include "screens/shell/Screens.h"
#include "screens/shell/ViewStack.h"

#include <QFile>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

// The table of screens: every row's layout is among the compiled QML, and what the stacks and
// the tab containers build comes from it.
class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void everyRowHasItsLayout_data();
    void everyRowHasItsLayout();
    void containersTakeTheirTabsFromTheTable();
    void stackNamesTheLayoutItLoads();
};

void TestScreens::everyRowHasItsLayout_data()
{
    QTest::addColumn<int>("row");
    for (const Screen &s : Screens::Table)
        QTest::newRow(s.name) << int(s.id);
}

void TestScreens::everyRowHasItsLayout()
{
    QFETCH(int, row);
    const Screen &s = Screens::Table[row];
    const QUrl url = Screens::qmlUrl(s.id);
    QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
    QCOMPARE(Screens::byName(QLatin1String(s.name)), std::optional<ScreenId>(s.id));
    // A tab shows a label; a screen that is no tab has none.
    QCOMPARE(QString::fromLatin1(s.tabLabel).isEmpty(), s.tabOf == ScreenId::None);
}

void TestScreens::containersTakeTheirTabsFromTheTable()
{
    Comunicazione comunicazione;
    QCOMPARE(comunicazione.tabs(), Screens::tabLabels(ScreenId::Comunicazione));
    QCOMPARE(comunicazione.tabStack(1)->currentScreen(), ScreenId::GuidaView);
    QCOMPARE(comunicazione.tabIcons().value(2), QStringLiteral("assets/low-res/rescuers.png"));
    Informazioni informazioni;
    QCOMPARE(informazioni.tabStacks().size(), 3);
    QCOMPARE(informazioni.tabStack(2)->currentView(), QStringLiteral("VideoView"));
    QVERIFY(Screens::tabsOf(ScreenId::Ricerche).isEmpty());
}

void TestScreens::stackNamesTheLayoutItLoads()
{
    ViewStack stack(ScreenId::BasicMapHomeView);
    QSignalSpy pushed(&stack, &ViewStack::pushed);
    stack.push(ScreenId::Ricerche, QString(), Transition::slide(Transition::Left));
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(pushed.at(0).at(0).toString(), QStringLiteral("Ricerche"));
    QCOMPARE(pushed.at(0).at(4).toUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Allodra/Ui/Ricerche.qml")));
    QCOMPARE(stack.currentUrl(), pushed.at(0).at(4).toUrl());
    // The layout names the first view of its stack once; a second naming changes nothing.
    ViewStack built;
    built.setFirstScreen(ScreenId::NewsView);
    built.setFirstScreen(ScreenId::GuidaView);
    QCOMPARE(built.depth(), 1);
    QCOMPARE(built.firstScreen(), ScreenId::NewsView);
}

QTEST_GUILESS_MAIN(TestScreens)
#include "tst_screens.moc"
