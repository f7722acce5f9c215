#include "core/StoreKeys.h"
#include "screens/places/InfoView.h"
#include "screens/places/Informazioni.h"
#include "screens/places/PhotoViewer.h"
#include "screens/shell/ViewStack.h"
#include "support/PictureReadLog.h"
#include "support/RunningApp.h"

#include <QPointingDevice>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// The item that the home view stores and pushes when a place is tapped on the map.
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");
const QString NoPhoto = QStringLiteral("PuntoCritico%PC-A001-3%Guado Borgo d'Allodra");

// The visible picture of `source` below `item`, or none.
QQuickItem *shownImage(QQuickItem *item, const QUrl &source)
{
    if (!item->isVisible())
        return nullptr;
    if (item->inherits("QQuickImage") && item->property("source").toUrl() == source)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = shownImage(child, source))
            return found;
    }
    return nullptr;
}

} // namespace

// The real window on the sandbox: a place's details, its photo full-size, a place without photo.
class TestPlaceWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // A load that ends at once (a cached or failed picture) must not re-read the source it loads.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop"))); }
    void placeWithPhotoAddressAndRoute();
    void photoViewerOpensZoomsAndCloses();
    void placeWithoutPhoto();
    void backgroundStaysDecodedOnTheMap();
    // A view built outside the window must not decode the background at another size: the
    // full-size picture, once dropped, flushed Qt Quick's cache of every other picture.
    void reopeningDecodesNoBackground();

private:
    InfoView *infoView() const { return m_run->window->findChild<InfoView *>(); }
    void open(const QString &item, double lat, double lon);

    std::unique_ptr<RunningApp> m_run;
};

void TestPlaceWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
}

void TestPlaceWalk::open(const QString &item, double lat, double lon)
{
    SharedStore &store = *m_run->app->sharedStore();
    store.setValue(StoreKeys::destinationLatitude, QString::number(lat));
    store.setValue(StoreKeys::destinationLongitude, QString::number(lon));
    store.setValue(StoreKeys::currentItemToInfo, item);
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    m_run->mainStack()->push(ScreenId::Informazioni, item, Transition::coverSlide(Transition::Left));
}

void TestPlaceWalk::placeWithPhotoAddressAndRoute()
{
    const auto requests = [this] {
        const QList<HttpRequest> sent = m_run->server.recorded(QStringLiteral("/Nodaris/admin/call_rest/view"));
        return std::count_if(sent.cbegin(), sent.cend(), [](const HttpRequest &r) {
            return r.query.queryItemValue(QStringLiteral("node_alias")) == QLatin1String("AA-A001-1");
        });
    };
    const auto before = requests();
    open(Piazza, 44.38, 9.05);
    QTRY_VERIFY(infoView() && !infoView()->descrizione().isEmpty());
    // The tabs announce the place before the Info tab's view exists, which then asks for it once.
    QCOMPARE(requests(), before + 1);
    InfoView *view = infoView();
    QCOMPARE(view->currentState(), QStringLiteral("AreaDiAttesa"));
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicatorVisible(), 5000);
    QVERIFY(!view->indirizzo().isEmpty());
    QVERIFY(view->btnSearchRouteVisible());
    QVERIFY(m_run->item(QStringLiteral("btnSearchRoute")));
    QVERIFY(m_run->item(QStringLiteral("txtAreaIndirizzo")));
    QVERIFY(!m_run->item(QStringLiteral("txtNoPhoto")));
    QVERIFY(m_run->shot(QStringLiteral("place_details.png")));

    // A tap inside the Info tab shows the place again: one more request for it.
    const auto shown = requests();
    m_run->tap(m_run->item(QStringLiteral("txtAreaDiAttesaDescrizione")));
    QTRY_COMPARE(requests(), shown + 1);
}

void TestPlaceWalk::photoViewerOpensZoomsAndCloses()
{
    InfoView *view = infoView();
    QVERIFY(view);
    QQuickItem *photo = m_run->item(QStringLiteral("imgAreaDiAttesa"));
    QVERIFY(photo);
    m_run->tap(photo);
    QTRY_COMPARE(view->currentState(), QStringLiteral("ViewPhoto"));
    QTRY_VERIFY_WITH_TIMEOUT(view->photoView() && !view->photoView()->busy(), 5000);
    QQuickItem *group = m_run->item(QStringLiteral("groupPhoto"));
    QVERIFY(group);
    QCOMPARE(view->photoView()->boxWidth(), group->width());
    // Two fingers moving apart on the photo: the zoom area scales it the same in both directions.
    static QPointingDevice *touch = QTest::createTouchDevice();
    const QPoint c = group->mapToScene(QPointF(group->width() / 2, group->height() / 2)).toPoint();
    // The window merges the moves that come between two of its frames into one, as fingers
    // move over several frames: each move waits for the frame that delivers it, or the
    // pinch would start at its end and scale nothing.
    QSignalSpy frames(m_run->window, &QQuickWindow::frameSwapped);
    QTest::touchEvent(m_run->window, touch).press(0, c - QPoint(50, 40)).press(1, c + QPoint(50, 40));
    for (int step = 1; step <= 8; ++step) {
        const qsizetype drawn = frames.count();
        QTest::touchEvent(m_run->window, touch)
            .move(0, c - QPoint(50 + 5 * step, 40 + 2 * step))
            .move(1, c + QPoint(50 + 5 * step, 40 + 2 * step));
        QTRY_VERIFY(frames.count() > drawn);
    }
    QTest::touchEvent(m_run->window, touch).release(0, c - QPoint(90, 56)).release(1, c + QPoint(90, 56));
    QVERIFY(view->photoView()->scaleX() > 1.2);
    QCOMPARE(view->photoView()->scaleY(), view->photoView()->scaleX());
    QVERIFY(!m_run->item(QStringLiteral("btnMappa")));
    QVERIFY(m_run->shot(QStringLiteral("photo_viewer.png")));

    // A swipe while the viewer is open leaves everything where it is.
    m_run->app->swipe(1, 0);
    QCoreApplication::processEvents();
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("Informazioni"));
    QVERIFY(m_run->tap(QStringLiteral("imgCloseViewPhoto")));
    QTRY_COMPARE(view->currentState(), QStringLiteral("AreaDiAttesa"));
    QTRY_VERIFY(m_run->item(QStringLiteral("btnMappa")));

    // Opened again, the kept overlay shows the new viewer, not the one closed, and still closes.
    m_run->tap(photo);
    QTRY_COMPARE(view->currentState(), QStringLiteral("ViewPhoto"));
    QTRY_VERIFY(view->photoView());
    QTRY_COMPARE(m_run->item(QStringLiteral("groupPhoto"))->property("viewer").value<PhotoViewer *>(), view->photoView());
    QVERIFY(m_run->tap(QStringLiteral("imgCloseViewPhoto")));
    QTRY_COMPARE(view->currentState(), QStringLiteral("AreaDiAttesa"));
}

void TestPlaceWalk::placeWithoutPhoto()
{
    open(NoPhoto, 44.39, 9.04);
    QTRY_VERIFY(infoView() && infoView()->currentState() == QLatin1String("PuntoCritico"));
    QTRY_VERIFY(infoView()->txtNoPhotoVisible());
    QVERIFY(!infoView()->busyIndicatorVisible());
    QTRY_VERIFY(m_run->item(QStringLiteral("txtNoPhoto")));
    QVERIFY(m_run->shot(QStringLiteral("place_no_photo.png")));
    m_run->tap(m_run->item(QStringLiteral("imgPuntoCritico")));
    QCOMPARE(infoView()->currentState(), QStringLiteral("PuntoCritico"));
}

// The views' background is the same cache entry as its holder's (source, fill mode and size
// all tell entries apart), and the holder keeps it once no view shows it.
void TestPlaceWalk::backgroundStaysDecodedOnTheMap()
{
    open(Piazza, 44.4, 9.05);
    QTRY_VERIFY(infoView());
    const QUrl source(QStringLiteral("qrc:/assets/sfondo.png"));
    QQuickItem *shown = nullptr;
    QTRY_VERIFY((shown = shownImage(m_run->window->contentItem(), source)));
    QQmlComponent reach(&m_run->engine);
    reach.setData("import QtQuick\nimport Allodra.Skins\nQtObject { property Image holder: BackgroundPicture.holder }",
                  QUrl(QStringLiteral("reach.qml")));
    const std::unique_ptr<QObject> reached(reach.create());
    QVERIFY2(reached, qPrintable(reach.errorString()));
    auto *holder = reached->property("holder").value<QQuickItem *>();
    QVERIFY(holder);
    for (const char *property : {"source", "fillMode", "sourceSize"})
        QCOMPARE(holder->property(property), shown->property(property));

    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    QTRY_VERIFY(!infoView());
    QCOMPARE(holder->property("status").toInt(), 1); // Image.Ready
}

void TestPlaceWalk::reopeningDecodesNoBackground()
{
    const QUrl source(QStringLiteral("qrc:/assets/sfondo.png"));
    const auto openAndClose = [&] {
        open(Piazza, 44.4, 9.05);
        QTRY_VERIFY(infoView() && shownImage(m_run->window->contentItem(), source));
        m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
        QTRY_VERIFY(!infoView());
    };
    openAndClose();
    QStringList background;
    {
        const PictureReadLog log;
        openAndClose();
        background = log.readsOf(QStringLiteral("sfondo.png"));
    }
    QVERIFY2(background.isEmpty(), qPrintable(background.join(u'\n')));
}

QTEST_MAIN(TestPlaceWalk)
#include "tst_placewalk.moc"
