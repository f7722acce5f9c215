#include "support/RunningApp.h"
#include "views/InfoView.h"
#include "views/Informazioni.h"
#include "views/PhotoViewer.h"
#include "views/ViewStack.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// The item that the home view stores and pushes when a place is tapped on the map.
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");
const QString NoPhoto = QStringLiteral("PuntoCritico%PC-A001-3%Guado Borgo d'Allodra");

} // namespace

// The real window on the sandbox: a place's details, its photo full-size, a place without photo.
class TestPlaceWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placeWithPhotoAddressAndRoute();
    void photoViewerOpensZoomsAndCloses();
    void placeWithoutPhoto();

private:
    ViewStack *mainStack() const { return m_run->window->property("mainStack").value<ViewStack *>(); }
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
    store.setValue(QStringLiteral("destinationLatitude"), QString::number(lat));
    store.setValue(QStringLiteral("destinationLongitude"), QString::number(lon));
    store.setValue(QStringLiteral("currentItemToInfo"), item);
    mainStack()->popToFirst(Transition::slide(Transition::Right));
    mainStack()->push(QStringLiteral("Informazioni"), item, Transition::coverSlide(Transition::Left));
}

void TestPlaceWalk::placeWithPhotoAddressAndRoute()
{
    open(Piazza, 44.38, 9.05);
    QTRY_VERIFY(infoView() && !infoView()->descrizione().isEmpty());
    InfoView *view = infoView();
    QCOMPARE(view->currentState(), QStringLiteral("AreaDiAttesa"));
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicatorVisible(), 5000);
    QVERIFY(!view->indirizzo().isEmpty());
    QVERIFY(view->btnSearchRouteVisible());
    QVERIFY(m_run->item(QStringLiteral("btnSearchRoute")));
    QVERIFY(m_run->item(QStringLiteral("txtAreaIndirizzo")));
    QVERIFY(!m_run->item(QStringLiteral("txtNoPhoto")));
    QVERIFY(m_run->shot(QStringLiteral("place_details.png")));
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
    QVERIFY(view->photoView()->pinch(1.2, 1.1));
    QVERIFY(!m_run->item(QStringLiteral("btnMappa")));
    QVERIFY(m_run->shot(QStringLiteral("photo_viewer.png")));

    // A swipe while the viewer is open leaves everything where it is.
    m_run->app->swipe(1, 0);
    QCoreApplication::processEvents();
    QCOMPARE(mainStack()->currentView(), QStringLiteral("Informazioni"));
    QVERIFY(m_run->tap(QStringLiteral("imgCloseViewPhoto")));
    QTRY_COMPARE(view->currentState(), QStringLiteral("AreaDiAttesa"));
    QTRY_VERIFY(m_run->item(QStringLiteral("btnMappa")));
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

QTEST_MAIN(TestPlaceWalk)
#include "tst_placewalk.moc"
