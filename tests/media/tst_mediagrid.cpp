/*
 * Checks the layout and the addresses that MediaGrid computes from a content item's JSON. Data
 * rows give an item together with the fields expected to survive and their positions; the test
 * slots pass the item to photos() or videos() and compare cell by cell. Filled fields are packed
 * into the grid in field order, three photos or two videos to a row, so empty fields leave no
 * holes. All of it is plain calculation without network or widgets, and the slots share nothing
 * but the constants.
 */
#include "domain/MediaGrid.h"

#include <QJsonObject>
#include <QTest>

namespace {

const QUrl Folder(QStringLiteral("http://127.0.0.1:18080/Nodaris/"));
// Both video hosts carry a path of their own, so the expected addresses also show that
// "/video-img" and "/video" are kept and not replaced.
const QUrl ImageHost(QStringLiteral("http://127.0.0.1:18080/video-img"));
const QUrl WebHost(QStringLiteral("http://127.0.0.1:18080/video"));
// 0.2 x 347 = 69.4 and 0.04 x 347 = 13.88: a rounded gap or rounded positions land elsewhere.
constexpr qreal H = 347;

using Points = QList<QPoint>;

QString photo(int field)
{
    return Folder.toString() + QStringLiteral("sites/default/files/foto%1.jpg").arg(field);
}

} // namespace

// Must stand outside the unnamed namespace, because the macro specialises a Qt template. It lets a
// list of points be used as a test column.
Q_DECLARE_METATYPE(Points)

// Where the gallery and the video list put their thumbnails, and what each loads and opens.
class TestMediaGrid : public QObject
{
    Q_OBJECT
private slots:
    void galleryGrid_data();
    void galleryGrid();
    void fullSizeUrl_data();
    void fullSizeUrl();
    void videoGrid_data();
    void videoGrid();
    void videoAddressesKeepTheirPath();
};

void TestMediaGrid::galleryGrid_data()
{
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<Points>("at");
    // Field 3 and field 9 hold the bare folder address and field 4 is empty: none of them counts
    // as a photo. Field 5 therefore moves up to the third cell, at x = 164.
    QJsonObject sparse{{"field_fot1galleria", photo(1)},          {"field_fot2galleria", photo(2)},
                       {"field_fot3galleria", Folder.toString()}, {"field_fot4galleria", ""},
                       {"field_fot5galleria", photo(5)},          {"field_fot9galleria", Folder.toString()}};
    QTest::newRow("fields 1, 2 and 5: one row, no holes") << sparse << QList<int>{1, 2, 5} << Points{{0, 0}, {82, 0}, {164, 0}};
    QJsonObject seven;
    for (int f = 1; f <= 7; ++f)
        seven.insert(QStringLiteral("field_fot%1galleria").arg(f), photo(f));
    // The gap of 13.88 is cut to 13, so a step is 69.4 + 13 = 82.4. Two steps make 164.8, which is
    // cut to 164; rounding would give 165.
    QTest::newRow("seven photos: two rows and one")
        << seven << QList<int>{1, 2, 3, 4, 5, 6, 7} << Points{{0, 0}, {82, 0}, {164, 0}, {0, 82}, {82, 82}, {164, 82}, {0, 164}};
    // Twelve is the last field that is read, so field 13 is left out although it holds a valid
    // address.
    QJsonObject late{{"field_fot12galleria", photo(12)}, {"field_fot11galleria", photo(11)}, {"field_fot13galleria", photo(13)}};
    QTest::newRow("the last fields only, in field order; no thirteenth") << late << QList<int>{11, 12} << Points{{0, 0}, {82, 0}};
    QTest::newRow("no photos") << QJsonObject{{"title", "Piazza"}} << QList<int>{} << Points{};
}

void TestMediaGrid::galleryGrid()
{
    QFETCH(QJsonObject, item);
    QFETCH(QList<int>, fields);
    QFETCH(Points, at);
    const QList<MediaGrid::PhotoCell> cells = MediaGrid::photos(item, H, Folder);
    // Stops here when the counts differ, so the loop can index the expected lists without running
    // past their end.
    QCOMPARE(cells.size(), fields.size());
    for (int k = 0; k < cells.size(); ++k) {
        QCOMPARE(QPoint(cells[k].x, cells[k].y), at[k]);
        // QCOMPARE allows a tiny difference between doubles, so 0.2 x 347 needn't equal 69.4 to
        // the last bit.
        QCOMPARE(cells[k].size, 69.4);
        QCOMPARE(cells[k].url, photo(fields[k]));
        QCOMPARE(cells[k].full, photo(fields[k]) + QStringLiteral(".crop_display.jpg"));
    }
}

void TestMediaGrid::fullSizeUrl_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("full");
    QTest::newRow("jpg") << "http://h/Nodaris/sites/default/files/piazza.jpg"
                         << "http://h/Nodaris/sites/default/files/piazza.jpg.crop_display.jpg";
    QTest::newRow("png") << "http://h/f/a.png"
                         << "http://h/f/a.png.crop_display.png";
    // The ending is the last four characters, whatever they are. For "a.jpg" that is ".jpg" with
    // its dot, for "a.jpeg" it is "jpeg" without one, hence "crop_displayjpeg".
    QTest::newRow("four letters: the last four characters as they are") << "http://h/f/a.jpeg"
                                                                        << "http://h/f/a.jpeg.crop_displayjpeg";
}

void TestMediaGrid::fullSizeUrl()
{
    QFETCH(QString, photo);
    QFETCH(QString, full);
    QCOMPARE(MediaGrid::fullSizeUrl(photo), full);
}

void TestMediaGrid::videoGrid_data()
{
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<Points>("at");
    QTest::newRow("fields 2 and 6: the first row, left and right")
        << QJsonObject{{"field_video2", "abc"}, {"field_video6", "xyz"}, {"field_video3", ""}} << QStringList{"abc", "xyz"}
        << Points{{0, 0}, {130, 0}};
    QJsonObject five;
    for (int f = 1; f <= 5; ++f)
        five.insert(QStringLiteral("field_video%1").arg(f), QStringLiteral("v%1").arg(f));
    // Field 7 lies past the last field that is read, so it must not appear as a sixth video.
    five.insert("field_video7", "v7");
    // 0.34 x 347 + 13 = 130.98 across; 0.25 x 347 + trunc(34.7) = 120.75 down.
    QTest::newRow("five videos: two rows and the left of a third")
        << five << QStringList{"v1", "v2", "v3", "v4", "v5"} << Points{{0, 0}, {130, 0}, {0, 120}, {130, 120}, {0, 241}};
}

void TestMediaGrid::videoGrid()
{
    QFETCH(QJsonObject, item);
    QFETCH(QStringList, ids);
    QFETCH(Points, at);
    const QList<MediaGrid::VideoCell> cells = MediaGrid::videos(item, H, ImageHost, WebHost);
    QCOMPARE(cells.size(), ids.size());
    for (int k = 0; k < cells.size(); ++k) {
        // The third row lies at 2 x 120.75 = 241.5, cut to 241. Cutting the step first would give
        // 240, so the fraction has to be kept until the end.
        QCOMPARE(QPoint(cells[k].x, cells[k].y), at[k]);
        QCOMPARE(cells[k].width, 0.34 * H);
        QCOMPARE(cells[k].height, 0.25 * H);
        QCOMPARE(cells[k].id, ids[k]);
        QCOMPARE(cells[k].thumbnail.toString(), QStringLiteral("http://127.0.0.1:18080/video-img/vi/%1/1.jpg").arg(ids[k]));
        QCOMPARE(cells[k].embed.toString(), QStringLiteral("http://127.0.0.1:18080/video/embed/%1?autoplay=1").arg(ids[k]));
    }
}

void TestMediaGrid::videoAddressesKeepTheirPath()
{
    // An id from the content server stays one path segment or one value.
    const QString id = QStringLiteral("../x?a=1&b#c d");
    // This base ends in a slash and those below don't; neither may lead to a doubled or a missing
    // one.
    const QUrl thumb = MediaGrid::thumbnailUrl(QUrl(QStringLiteral("https://img.example.org/")), id, QStringLiteral("2"));
    // Compared fully encoded, since a decoded form could hide the difference between a real
    // separator and an escaped one. With its slash as %2F, the id can't climb out of "/vi/".
    QCOMPARE(thumb.toString(QUrl::FullyEncoded), QStringLiteral("https://img.example.org/vi/..%2Fx%3Fa%3D1%26b%23c%20d/2.jpg"));
    QVERIFY(!thumb.hasQuery() && !thumb.hasFragment());
    const QUrl watch = MediaGrid::watchUrl(QUrl(QStringLiteral("https://www.example.org")), id);
    QCOMPARE(watch.path(), QStringLiteral("/watch"));
    // The "&" and "=" of the id are escaped too, or "b" would become a second parameter.
    QCOMPARE(watch.query(QUrl::FullyEncoded), QStringLiteral("v=..%2Fx%3Fa%3D1%26b%23c%20d"));
    QVERIFY(!watch.hasFragment());
    const QUrl embed = MediaGrid::embedUrl(QUrl(QStringLiteral("https://www.example.org")), id);
    // The "?" in the id adds nothing to the query, which holds the autoplay flag alone.
    QCOMPARE(embed.query(), QStringLiteral("autoplay=1"));
}

QTEST_APPLESS_MAIN(TestMediaGrid)
#include "tst_mediagrid.moc"
