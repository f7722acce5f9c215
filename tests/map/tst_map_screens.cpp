// The map as a citizen sees it, against the sandbox: base tiles, boundaries, names and the
// chosen municipality, at three zoom levels. Saves screenshots for a person to look at.
#include "MapServerData.h"
#include "SandboxServer.h"
#include "domain/FeatureBuild.h"
#include "map/MapModel.h"
#include "mapview/MapView.h"

#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Builds a map from the sandbox's base tiles and its municipality boundaries, then shows it at
// three zoom levels in turn. The base map must be loaded before the boundaries are added, and each
// level is set on the model before shot() waits for tiles and grabs the window. Labels and margins
// are checked in code; the pictures are saved only when a directory is given in the environment.
class TestMapScreens : public QObject
{
    Q_OBJECT

private slots:
    void threeZoomLevels();

private:
    void shot(QQuickWindow &window, MapView &view, const QString &name);
};

void TestMapScreens::shot(QQuickWindow &window, MapView &view, const QString &name)
{
    MapModel &model = *view.model();
    // Tiles are requested explicitly, so that the wait for zero pending starts from the current
    // extent and not from an earlier one.
    model.fetchTiles();
    QTRY_VERIFY_WITH_TIMEOUT(model.baseLayer().pendingTiles() == 0, 20000);
    // A zoom draws the last picture stretched until it settles.
    const QTimer *settle = view.findChild<QTimer *>();
    // The timer is looked up by type alone, so this relies on the view's settling timer being the
    // first QTimer found among its children.
    QVERIFY(settle);
    QTRY_VERIFY(!settle->isActive());
    const QImage image = window.grabWindow();
    QVERIFY(!image.isNull());
    const QString dir = qEnvironmentVariable("ALLODRA_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Runs on different platforms do not overwrite each other's pictures: under xcb the first is
    // map-zoom-1-area-xcb.png, while offscreen adds no suffix.
    const QString platform = QGuiApplication::platformName() == QLatin1String("offscreen")
                                 ? QString()
                                 : QStringLiteral("-") + QGuiApplication::platformName();
    QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("map-zoom-%1%2.png").arg(name, platform))));
}

void TestMapScreens::threeZoomLevels()
{
    SandboxServer server;
    QVERIFY(server.listen());
    QNetworkAccessManager network;
    QQuickWindow window;
    window.resize(480, 800);
    MapModel model;
    MapView view(window.contentItem());
    view.setSize(QSizeF(480, 800));
    view.setModel(&model);
    QSignalSpy loaded(&model, &MapModel::loaded);
    model.setBaseMap(QUrl(
                         QStringLiteral("http://127.0.0.1:%1/arcgis/rest/services/Allodra/BaseMap/MapServer").arg(server.port())),
                     &network);
    QVERIFY(loaded.wait(10000));

    auto *comuni = new GraphicsLayer(QStringLiteral("Search Results Comuni"), 1, true, &model);
    const MapServerData data;
    QList<Graphic> graphics;
    qsizetype chosen = -1;
    for (const QJsonValue &f : data.layer(QStringLiteral("Comuni_Multiarea"), 0)->features) {
        const QJsonObject feature = f.toObject();
        const QString name = feature.value("attributes").toObject().value("NOME").toString();
        // The size before appending is the index this graphic is about to get.
        if (name == QLatin1String("Castelvecchio"))
            chosen = graphics.size();
        const Geometry g = Geometry::fromJson(feature.value("geometry").toObject(), Geometry::WebMercatorWkid);
        graphics.append(Graphic{g, FeatureBuild::boundarySymbol(), name});
    }
    QVERIFY(chosen >= 0);
    comuni->add(graphics);
    model.addLayer(comuni);
    model.setLabelSource(comuni, [](const Graphic &g) { return g.attributes.toString(); });
    // The index was counted in the local list. It holds for the layer too, because the layer was
    // empty and received the list whole.
    model.setChosenMunicipality(comuni, int(chosen));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The whole service area: every name that fits.
    QRectF all;
    for (const Graphic &g : graphics)
        all = all.united(g.geometry.extent());
    model.zoomToArea(all);
    // Not every municipality needs a label here, since names that do not fit are left out.
    QVERIFY(model.labels().size() >= 4);
    shot(window, view, QStringLiteral("1-area"));

    // The chosen municipality, whole and clear of the edges, its name marked.
    const QRectF area = graphics.at(chosen).geometry.extent();
    model.zoomToArea(area);
    // Map y grows upwards and screen y downwards, so the converted corners give a rectangle of
    // negative height until it is normalised.
    const QRectF onScreen = QRectF(model.toScreen(area.topLeft()), model.toScreen(area.bottomRight())).normalized();
    const double margin = MapModel::areaMargin(model.viewportSize());
    // The area must lie inside the viewport less its margin, with half a pixel of slack: a margin
    // of 12 is tested as 11.5 on each side.
    QVERIFY(QRectF(QPointF(0, 0), model.viewportSize())
                .adjusted(margin - 0.5, margin - 0.5, 0.5 - margin, 0.5 - margin)
                .contains(onScreen));
    const QList<MapLabels::Placed> labels = model.labels();
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                        [](const MapLabels::Placed &l) { return l.chosen && l.text == "Castelvecchio"; }));
    shot(window, view, QStringLiteral("2-municipality"));

    // Close in on the chosen municipality's town.
    model.zoomBy(4, model.toScreen(MapLabels::anchorOf(graphics.at(chosen).geometry)));
    shot(window, view, QStringLiteral("3-close"));
}

QTEST_MAIN(TestMapScreens)
#include "tst_map_screens.moc"
