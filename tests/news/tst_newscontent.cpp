/*
 * Checks how NewsContent turns the JSON of one news item into what is shown, and how it builds the
 * addresses and parameters for sharing it. The functions are called directly with literal values
 * and Settings::defaults(), so no server or window is involved and the expected addresses carry
 * the default host. Much of the data holds characters with a meaning in URLs or HTML, to pin down
 * where they are encoded, decoded or dropped.
 */
#include "core/Settings.h"
#include "domain/NewsContent.h"

#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

// What the news shows for one item, and the texts of its shares.
class TestNewsContent : public QObject
{
    Q_OBJECT
private slots:
    void show_data();
    void show();
    void tweetValuesAreEncoded();
    void postParameters();
};

void TestNewsContent::show_data()
{
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QString>("description");

    const QString host = QStringLiteral("http://127.0.0.1:18080/video-img/vi/");
    QTest::newRow("no field_thumbnail: number 1")
        << QJsonObject{{"field_video", "v1"}, {"description", "testo"}} << host + "v1/1.jpg"
        << "testo";
    QTest::newRow("empty field_thumbnail: number 1")
        << QJsonObject{{"field_video", "v1"}, {"field_thumbnail", ""}} << host + "v1/1.jpg"
        << "";
    QTest::newRow("field_thumbnail 3") << QJsonObject{{"field_video", "v1"}, {"field_thumbnail", "3"}} << host + "v1/3.jpg"
                                       << "";
    // One clean-up would leave "&lt;b&gt;", which the formatted text shows as letters.
    QTest::newRow("escaped twice: cleaned twice")
        << QJsonObject{{"description", "&amp;lt;b&amp;gt;Allerta&amp;lt;/b&amp;gt; citt&amp;agrave;"}} << ""
        << "<b>Allerta</b> città";
    // The second cleaning must not harm text that the first has finished: the bare "&" it leaves
    // in "Piazza & vie" stays as it is.
    QTest::newRow("escaped once") << QJsonObject{{"description", "&lt;p&gt;Piazza &amp; vie&lt;/p&gt;"}} << ""
                                  << "<p>Piazza & vie</p>";
    // A thumbnail number alone gives no picture, since the address is built on the video id.
    QTest::newRow("no video, no text") << QJsonObject{{"field_thumbnail", "2"}} << ""
                                       << "";
    // Slashes and "?" are encoded in both values, so each stays one path segment: "../x?y" becomes
    // "..%2Fx%3Fy".
    QTest::newRow("video id cannot leave its segment")
        << QJsonObject{{"field_video", "../x?y"}, {"field_thumbnail", "1/../../2"}} << host + "..%2Fx%3Fy/1%2F..%2F..%2F2.jpg"
        << "";
    QTest::newRow("outside pictures are dropped")
        << QJsonObject{{"description", "&lt;img src=\"http://tracker.example/p.gif\"&gt;Ciao"}} << ""
        << "Ciao";
}

void TestNewsContent::show()
{
    QFETCH(QJsonObject, item);
    QFETCH(QString, thumbnail);
    QFETCH(QString, description);
    const NewsContent::Shown shown = NewsContent::show(item, Settings::defaults());
    // Fully encoded, so that a %2F in the result can be told from a real slash.
    QCOMPARE(shown.thumbnail.toString(QUrl::FullyEncoded), thumbnail);
    QCOMPARE(shown.description, description);
    // The id, the thumbnail and the watch address are either all present or all empty.
    QCOMPARE(shown.idVideo.isEmpty(), thumbnail.isEmpty());
    QCOMPARE(shown.watch.isEmpty(), thumbnail.isEmpty());
    if (!shown.idVideo.isEmpty()) {
        QCOMPARE(shown.watch.toString(QUrl::FullyEncoded),
                 "http://127.0.0.1:18080/video/watch?v=" + QString::fromLatin1(QUrl::toPercentEncoding(shown.idVideo)));
        QVERIFY(shown.embed.toString(QUrl::FullyEncoded).endsWith("?autoplay=1"));
    }
}

void TestNewsContent::tweetValuesAreEncoded()
{
    // A name with spaces, an apostrophe and "&", and a short link with its own query, reach the
    // intent page as three values.
    const QUrl tweet = NewsContent::tweetUrl(QUrl("https://twitter.example/"), NewsContent::titolo("Borgo d'Allodra & Co"),
                                             "http://sh.example/s/4am4ib1?x=1&hashtags=evil");
    // The slash at the end of the base is not doubled before "intent".
    QCOMPARE(tweet.toString(QUrl::RemoveQuery), QStringLiteral("https://twitter.example/intent/tweet"));
    const QUrlQuery q(tweet);
    // The whole list is compared, so order and number count too: the "&hashtags=evil" must stay
    // inside url, leaving "Allodra" as the one hashtags value.
    QCOMPARE(q.queryItems(QUrl::FullyDecoded),
             (QList<std::pair<QString, QString>>{{"text", "Comune Di Borgo d'Allodra & Co"},
                                                 {"url", "http://sh.example/s/4am4ib1?x=1&hashtags=evil"},
                                                 {"hashtags", "Allodra"}}));
    // The prefix is "4am4ib" and the next 1 already belongs to the number, which is too large for
    // 32 bits and must not be cut.
    QCOMPARE(NewsContent::keyword(1766491200123), QStringLiteral("4am4ib1766491200123"));
}

void TestNewsContent::postParameters()
{
    const Net::QueryItems p = NewsContent::postParameters(Settings::defaults(), "Zòcca", "Testo");
    // The caption keeps the name as given, while the message puts it in capitals, accented letters
    // included: "Zòcca" becomes "ZÒCCA".
    QCOMPARE(p, (Net::QueryItems{{"link", "http://127.0.0.1:18080/allodra"},
                                 {"picture", "http://127.0.0.1:18080/allodra/icon76.png"},
                                 {"name", "Allodra"},
                                 {"caption", "Zòcca"},
                                 {"description", "Comunicazione del Sindaco"},
                                 {"message", "COMUNICAZIONE DEL SINDACO DI ZÒCCA\n\rTesto"}}));
}

QTEST_GUILESS_MAIN(TestNewsContent)
#include "tst_newscontent.moc"
