/*
 * Pins down how ConvertSpecialString turns a fixed table of HTML entities into plain characters.
 * The table is two lists paired by position and applied one entry after another, so the order of
 * the entries decides how text escaped twice comes out.
 */
#include "tools/TextCleanup.h"

#include <QTest>

class TestConvertSpecialString : public QObject
{
    Q_OBJECT
private slots:
    void replace_data();
    void replace();
    void secondCleanUpFinishesEscapedEntities();
    void listsOfDifferentLengthFail();
};

void TestConvertSpecialString::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing text") << QString() << "";
    QTest::newRow("accents") << "citt&agrave; &egrave; &Egrave; &eacute; &ograve; &ugrave; &igrave;"
                             << "città è È é ò ù ì";
    QTest::newRow("nbsp is two spaces") << "a&nbsp;b"
                                        << "a  b";
    QTest::newRow("plain quotes") << "l&rsquo;area &ldquo;rossa&rdquo; &quot;x&quot;"
                                  << "l'area \"rossa\" \"x\"";
    QTest::newRow("degree") << "5&deg;C"
                            << "5°C";
    QTest::newRow("tags") << "&lt;b&gt;x&lt;/b&gt;"
                          << "<b>x</b>";
    // Row 8 makes new entities: later rows still see them, earlier ones do not.
    QTest::newRow("escaped quot") << "&amp;quot;"
                                  << "\"";
    QTest::newRow("escaped gt") << "&amp;gt;"
                                << "&gt;";
    QTest::newRow("escaped lt") << "&amp;lt;"
                                << "&lt;";
    QTest::newRow("escaped nbsp") << "&amp;nbsp;"
                                  << "  ";
    QTest::newRow("escaped agrave") << "&amp;agrave;"
                                    << "&agrave;";
    QTest::newRow("numeric entity") << "&#233;&#x2019;"
                                    << "&#233;&#x2019;";
    QTest::newRow("entity outside the table") << "&Agrave;&hellip;"
                                              << "&Agrave;&hellip;";
    // The "&" just put in is not read again together with the "amp;" after it, so one level of
    // escaping goes per call.
    QTest::newRow("no overlap") << "&amp;amp;"
                                << "&amp;";
}

void TestConvertSpecialString::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = ConvertSpecialString::replace(text);
    QCOMPARE(result, expected);
    // QCOMPARE takes a null and an empty QString as equal, so the "missing text" row needs this
    // check to show that null comes back as empty.
    QVERIFY(!result.isNull());
}

// The first call only undoes the two "&amp;", since the entries for "&lt;" and "&gt;" have had
// their turn. The second call starts with those entities in the text and replaces them. Cleaning
// twice can therefore differ from cleaning once.
void TestConvertSpecialString::secondCleanUpFinishesEscapedEntities()
{
    const QString once = ConvertSpecialString::replace(QStringLiteral("&amp;lt;p&amp;gt;"));
    QCOMPARE(once, QStringLiteral("&lt;p&gt;"));
    QCOMPARE(ConvertSpecialString::replace(once), QStringLiteral("<p>"));
}

void TestConvertSpecialString::listsOfDifferentLengthFail()
{
    QCOMPARE(ConvertSpecialString::toFind().size(), 17);
    QCOMPARE(ConvertSpecialString::toReplace().size(), 17);
    QString result = QStringLiteral("untouched");
    QString error;
    // Two entries to find against one replacement: the call must refuse as a whole. "&gt;" does
    // have a partner at position 0, yet the result keeps its old value and is not changed to ">".
    QVERIFY(!ConvertSpecialString::replace(QStringLiteral("&gt;"), {QStringLiteral("&gt;"), QStringLiteral("&lt;")},
                                           {QStringLiteral(">")}, &result, &error));
    QCOMPARE(error, QStringLiteral("Errore"));
    QCOMPARE(result, QStringLiteral("untouched"));
}

QTEST_GUILESS_MAIN(TestConvertSpecialString)
#include "tst_textcleanup.moc"
