// The main screens with text at 100 % and 200 % of the layout: every text stays whole, inside
// the window, and clear of the others (a scrolling panel may hide what is scrolled away).
#include "support/RunningApp.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/MessageBox.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

struct ShownText
{
    QQuickItem *item;
    QRectF rect; // in the scene, clipped by the scrolling areas around it
};

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Where the glyphs are drawn, in the item's own coordinates.
QRectF paintedRect(const QQuickItem *text)
{
    const double left = text->property("leftPadding").toDouble();
    const double right = text->property("rightPadding").toDouble();
    const double top = text->property("topPadding").toDouble();
    const double bottom = text->property("bottomPadding").toDouble();
    const double w = text->property("contentWidth").toDouble();
    const double h = text->property("contentHeight").toDouble();
    const double roomW = text->width() - left - right;
    const double roomH = text->height() - top - bottom;
    const int hAlign = text->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    const double x = hAlign & Qt::AlignRight ? roomW - w : hAlign & Qt::AlignHCenter ? (roomW - w) / 2 : 0;
    const double y = vAlign & Qt::AlignBottom ? roomH - h : vAlign & Qt::AlignVCenter ? (roomH - h) / 2 : 0;
    return {left + x, top + y, w, h};
}

QString describe(const QQuickItem *item)
{
    return QStringLiteral("%1 \"%2\"").arg(item->objectName(), item->property("text").toString().left(40));
}

// Adds the texts shown under `item`; a text cut off by a box that does not scroll is a fault.
void collect(QQuickItem *item, QList<ShownText> *texts, QStringList *faults)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    if (isText(item) && !item->property("text").toString().isEmpty() && effectiveOpacity(item) > 0.05) {
        const QRectF painted = paintedRect(item);
        if (item->property("truncated").toBool())
            faults->append(describe(item) + QStringLiteral(" is elided"));
        if (painted.width() > item->width() + 1.5 || painted.height() > item->height() + 1.5)
            faults->append(describe(item) + QStringLiteral(" is larger than its box"));
        QRectF rect = item->mapRectToScene(painted);
        bool scrolled = false;
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->clip())
                continue;
            const QRectF box = up->mapRectToScene(up->boundingRect());
            const QRectF room = box.adjusted(-1, -1, 1, 1);
            // A list scrolls one way: what sticks out the other way is cut off.
            const bool across = rect.left() < room.left() || rect.right() > room.right();
            const bool along = rect.top() < room.top() || rect.bottom() > room.bottom();
            if (up->inherits("QQuickFlickable")) {
                if ((across && up->property("contentWidth").toDouble() <= up->width() + 1)
                    || (along && up->property("contentHeight").toDouble() <= up->height() + 1))
                    faults->append(describe(item) + QStringLiteral(" sticks out of a list that does not scroll that way"));
                scrolled = true;
            } else if ((across || along) && !scrolled) {
                faults->append(describe(item) + QStringLiteral(" is cut off by ") + QString::fromLatin1(up->metaObject()->className()));
            }
            rect = rect.intersected(box);
        }
        if (!rect.isEmpty())
            texts->append({item, rect});
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, texts, faults);
}

QStringList layoutFaults(QQuickItem *root)
{
    QList<ShownText> texts;
    QStringList faults;
    collect(root, &texts, &faults);
    const QRectF window(QPointF(0, 0), root->window()->size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!window.adjusted(-1, -1, 1, 1).contains(texts[i].rect))
            faults.append(describe(texts[i].item) + QStringLiteral(" lies outside the window"));
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].rect.intersected(texts[j].rect);
            if (both.width() > 2 && both.height() > 2)
                faults.append(describe(texts[i].item) + QStringLiteral(" overlaps ") + describe(texts[j].item));
        }
    }
    return faults;
}

} // namespace

class TestLargeText : public QObject
{
    Q_OBJECT
private slots:
    void screensKeepTheirTexts_data();
    void screensKeepTheirTexts();

private:
    void check(RunningApp &run, QQuickItem *root, const QString &screen);
    QQuickItem *waitFor(RunningApp &run, const QString &name);
    double m_scale = 1;
};

QQuickItem *TestLargeText::waitFor(RunningApp &run, const QString &name)
{
    QQuickItem *found = nullptr;
    [&] { QTRY_VERIFY_WITH_TIMEOUT((found = run.item(name)), 10000); }();
    return found;
}

void TestLargeText::check(RunningApp &run, QQuickItem *root, const QString &screen)
{
    QVERIFY2(root, qPrintable(screen));
    const QString percent = QString::number(qRound(m_scale * 100));
    QVERIFY(run.shot(QStringLiteral("testo-%1-%2.png").arg(percent, screen)));
    const QStringList faults = layoutFaults(root);
    QVERIFY2(faults.isEmpty(), qPrintable(screen + QStringLiteral(" at ") + percent + QStringLiteral(" %:\n  ")
                                          + faults.join(QStringLiteral("\n  "))));
}

void TestLargeText::screensKeepTheirTexts_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

void TestLargeText::screensKeepTheirTexts()
{
    QFETCH(double, scale);
    m_scale = scale;
    {
        // The first start: the municipality chooser over the map.
        RunningApp first;
        QVERIFY(first.load(scale));
        QTRY_VERIFY_WITH_TIMEOUT(!first.item(QStringLiteral("splash")), 5000);
        first.home()->setApplicationReady();
        QVERIFY(waitFor(first, QStringLiteral("panelLogin")));
        check(first, first.stackView(), QStringLiteral("scelta-comune"));
    }
    RunningApp run(true, true);
    run.storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(run.load(scale));
    QTRY_VERIFY_WITH_TIMEOUT(!run.item(QStringLiteral("splash")), 5000);
    BasicMapHomeView *home = run.home();
    home->setApplicationReady();
    QVERIFY(waitFor(run, QStringLiteral("btnEntra")));
    QTRY_VERIFY(run.item(QStringLiteral("btnEntra"))->isEnabled());
    check(run, run.stackView(), QStringLiteral("benvenuto"));
    run.tap(run.item(QStringLiteral("btnEntra")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));
    while (home->titleWindow1()->shown())
        home->titleWindow1()->close();
    check(run, run.stackView(), QStringLiteral("mappa"));

    // The alert panel and a level's page.
    QVERIFY(waitFor(run, QStringLiteral("btnTemporali")));
    run.tap(run.item(QStringLiteral("btnTemporali")));
    QVERIFY(waitFor(run, QStringLiteral("lblAllertaPrimoCampo")));
    check(run, waitFor(run, QStringLiteral("ttbShowAllerta")), QStringLiteral("allerte"));
    run.tap(run.item(QStringLiteral("PrimoCampo")));
    QVERIFY(waitFor(run, QStringLiteral("titoloAllerta")));
    check(run, waitFor(run, QStringLiteral("ttbShowAllerta")), QStringLiteral("livello"));
    run.backKey();
    QVERIFY(waitFor(run, QStringLiteral("lblAllertaPrimoCampo")));
    run.backKey();
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));

    // The resource panel, its list, and a waiting area's details.
    run.tap(waitFor(run, QStringLiteral("imgMenuRisorse")));
    check(run, waitFor(run, QStringLiteral("groupSearchResource")), QStringLiteral("risorse"));
    run.tap(waitFor(run, QStringLiteral("btnResource1")));
    QTRY_VERIFY_WITH_TIMEOUT(run.item(QStringLiteral("btnInfoResource")), 20000);
    check(run, waitFor(run, QStringLiteral("groupSearchResource")), QStringLiteral("aree-di-attesa"));
    run.tap(run.item(QStringLiteral("btnInfoResource")));
    QTRY_VERIFY(run.settled(2));
    check(run, waitFor(run, QStringLiteral("InfoView")), QStringLiteral("informazioni"));
    run.backKey();
    QTRY_VERIFY(run.settled(1));
    // Closed twice: the list, then the menu.
    run.tap(waitFor(run, QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    run.tap(waitFor(run, QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));

    // The emergency page.
    run.press(waitFor(run, QStringLiteral("btnOptions")));
    run.tap(waitFor(run, QStringLiteral("tab_Soccorso")));
    check(run, waitFor(run, QStringLiteral("SoccorsoView")), QStringLiteral("soccorso"));
    run.backKey();
    QTRY_VERIFY(run.settled(1));

    // A message box, on its own above the screen.
    home->openAlert(QStringLiteral("Gps"), QStringLiteral("Servizio di localizzazione disattivato. Attivalo nelle impostazioni "
                                                          "del telefono per vedere la tua posizione sulla mappa."));
    QQuickItem *close = nullptr;
    QTRY_VERIFY((close = run.item(QStringLiteral("messageBoxClose"), run.window->contentItem()->parentItem())));
    QQuickItem *box = close;
    while (box->parentItem() && !box->parentItem()->inherits("QQuickOverlay"))
        box = box->parentItem();
    check(run, box, QStringLiteral("messaggio"));
}

QTEST_MAIN(TestLargeText)
#include "tst_largetext.moc"
