/*
 * Feeds formatted Italian texts to SpokenText::plain and compares the result with the exact
 * string, line breaks included, that should be read out.
 */
#include "screens/shell/SpokenText.h"

#include <QtTest>

// What a screen reader is given for the formatted texts of the content server.
class TestSpokenText : public QObject
{
    Q_OBJECT

private slots:
    void plain_data();
    void plain();
};

void TestSpokenText::plain_data()
{
    QTest::addColumn<QString>("rich");
    QTest::addColumn<QString>("spoken");
    // Two breaks in a row give one newline, not an empty line.
    QTest::newRow("welcome text") << "<b>Benvenuto in ALLODRA</b><br><br>L'app della Protezione Civile"
                                  << "Benvenuto in ALLODRA\nL'app della Protezione Civile";
    // Entities are decoded without being taken for markup: the escaped angle brackets survive, and
    // the non-breaking space becomes an ordinary one.
    QTest::newRow("paragraphs and entities")
        << "<p>Allerta &egrave; <i>rossa</i>&nbsp;oggi</p><p>&lt;Chiudete&gt; le finestre</p>"
        << QStringLiteral("Allerta è rossa oggi\n<Chiudete> le finestre");
    // The spaces on both sides of the picture merge into one.
    QTest::newRow("pictures are left out") << "<p>Zona <img src=\"http://x/a.png\"> gialla</p>"
                                           << "Zona gialla";
    QTest::newRow("list items one a line") << "<ul><li>Uno</li><li>Due</li></ul>"
                                           << "Uno\nDue";
    // Blank lines vanish and spaces at the edges of a line are trimmed.
    QTest::newRow("spaces, tabs and blank lines") << "<pre>Uno \t due  \n \n\ttre\t</pre><pre>  quattro</pre>"
                                                  << "Uno due\ntre\nquattro";
    QTest::newRow("plain text stays") << "Nessuna criticità" << QStringLiteral("Nessuna criticità");
    QTest::newRow("empty") << ""
                           << "";
}

void TestSpokenText::plain()
{
    QFETCH(QString, rich);
    QTEST(SpokenText::plain(rich), "spoken");
}

QTEST_MAIN(TestSpokenText)
#include "tst_spokentext.moc"
