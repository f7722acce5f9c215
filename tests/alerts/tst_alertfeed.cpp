/*
 * Runs small hand-written bulletins through AlertFeed::process and checks how they are reduced to
 * one record per risk type and day, in which order the records come, which icons follow and how
 * far a broken bulletin gets. The helpers build the two inputs, a level table and a two-day XML
 * text, and find one risk's record in the result. A bulletin's impact word is looked up among the
 * table's descriptions, which gives level and colour. The last two tests cover the integer parsing
 * of level codes and the spoken phrase for a record.
 */
#include "domain/AlertFeed.h"
#include "domain/AlertSpeech.h"

#include <QTest>

#include <limits>

namespace {

// "description:code:colour" entries joined by "|".
QList<LivelloAllerta> levels(const QString &entries)
{
    // An empty table gives an empty list, as empty parts are skipped. A missing field becomes a
    // null string, and a colon cannot be part of a description.
    QList<LivelloAllerta> list;
    for (const QString &entry : entries.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char(':'));
        list.append({f.value(0), f.value(1), f.value(2)});
    }
    return list;
}

QByteArray feed(const QString &today, const QString &tomorrow = QString())
{
    // Without a second day a placeholder risk is inserted, because an empty day makes the whole
    // outcome fail. Both texts are filled in by one arg call, so a percent marker inside the first
    // is not replaced by the second.
    return QStringLiteral("<documento><emissione>23/12 13:00</emissione><creazione>23/12 12:41</creazione>"
                          "<rischi>%1</rischi><rischi>%2</rischi></documento>")
        .arg(today, tomorrow.isEmpty() ? QStringLiteral("<rischio name=\"vento\"/>") : tomorrow)
        .toUtf8();
}

// The pointer refers into the given day, so it is valid only as long as that list is alive and
// unchanged. Null means that the type has no record.
const AlertRecord *recordOf(const DayResult &day, const QString &type)
{
    for (const AlertRecord &r : day) {
        if (r.TitoloRischio == type)
            return &r;
    }
    return nullptr;
}

// Stands for a null string in the data rows. QString compares null and empty as equal, so a plain
// comparison could not tell an unset field from an empty one.
const QString Absent = QStringLiteral("-");

QString orAbsent(const QString &text)
{
    return text.isNull() ? Absent : text;
}

} // namespace

class TestAlertFeed : public QObject
{
    Q_OBJECT
private slots:
    void reduction_data();
    void reduction();
    void orderedByCodiceAsText();
    void iconsFollowTodaysLevels();
    void failuresKeepWhatWasReached_data();
    void failuresKeepWhatWasReached();
    void leadingInteger_data();
    void leadingInteger();
    void levelsInWords_data();
    void levelsInWords();
};

void TestAlertFeed::reduction_data()
{
    QTest::addColumn<QString>("levelTable");
    QTest::addColumn<QString>("areas");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("colore");

    // Level n is described as Ln, so a row's impact words show directly which levels compete.
    const QString table = QStringLiteral("L0:0:0x00FF00|L1:1:0xFFFF00|L2:2:0xFF8000|L3:3:0xFF0000");
    const QString twoAreas = QStringLiteral("<rischio name=\"idrogeologico\"><area name=\"A\" impatto=\"%1\"/>"
                                            "<area name=\"B\" impatto=\"%2\"/></rischio>");
    // A has level 1 and B level 2, so the record takes code, area and colour from B.
    QTest::newRow("higher level of the later area") << table << "A;B" << twoAreas.arg("L1", "L2") << "idrogeologico"
                                                    << "2"
                                                    << "B"
                                                    << "0xFF8000";
    QTest::newRow("higher level of the earlier area") << table << "A;B" << twoAreas.arg("L3", "L1") << "idrogeologico"
                                                      << "3"
                                                      << "A"
                                                      << "0xFF0000";
    // On equal levels the later candidate replaces the earlier one, so the comparison is "greater
    // or equal", not "greater".
    QTest::newRow("tie: later code of the list") << table << "A;B" << twoAreas.arg("L2", "L2") << "idrogeologico"
                                                 << "2"
                                                 << "B"
                                                 << "0xFF8000";
    // The codes are walked as B, then A, and A wins the tie although B comes last in the XML.
    QTest::newRow("tie: code list order, not document order") << table << "B;A" << twoAreas.arg("L2", "L2") << "idrogeologico"
                                                              << "2"
                                                              << "A"
                                                              << "0xFF8000";
    // A match at level 0 still fills area and colour. Only these tell it from a risk without a
    // match, whose code is "0" as well.
    QTest::newRow("all areas at level 0 keep its colour") << table << "A;B" << twoAreas.arg("L0", "L0") << "idrogeologico"
                                                          << "0"
                                                          << "B"
                                                          << "0x00FF00";
    // All table entries with the same description are candidates, and the highest code wins: 3
    // over 1. Area B is in the XML but not in the code list, so it plays no part.
    QTest::newRow("two entries, one description") << "X:1:0x000001|X:3:0x000003"
                                                  << "A" << twoAreas.arg("X", "X") << "idrogeologico"
                                                  << "3"
                                                  << "A"
                                                  << "0x000003";
    // The rule for ties holds between table entries too: both have code 2, and the second one's
    // colour is taken.
    QTest::newRow("two equal entries: later one") << "X:2:0x000001|X:2:0x000002"
                                                  << "A" << twoAreas.arg("X", "X") << "idrogeologico"
                                                  << "2"
                                                  << "A"
                                                  << "0x000002";
    // The record carries the parsed number written out again, not the table's text.
    QTest::newRow("code 02 emitted as 2") << "X:02:7"
                                          << "A" << twoAreas.arg("X", "X") << "idrogeologico"
                                          << "2"
                                          << "A"
                                          << "7";
    QTest::newRow("code 2a counts as 2") << "X:2a:7"
                                         << "A" << twoAreas.arg("X", "X") << "idrogeologico"
                                         << "2"
                                         << "A"
                                         << "7";
    // Text without digits parses to 0, which is enough to match, so area and colour are set.
    QTest::newRow("code x counts as 0 and is taken") << "X:x:7"
                                                     << "A" << twoAreas.arg("X", "X") << "idrogeologico"
                                                     << "0"
                                                     << "A"
                                                     << "7";
    // The search starts from level 0, and -1 is below it. The record therefore stays as it was
    // with no match at all.
    QTest::newRow("code -1 is never taken") << "X:-1:7"
                                            << "A" << twoAreas.arg("X", "X") << "idrogeologico"
                                            << "0" << Absent << Absent;
    // An impact word that the table lacks is no error: the outcome is still ok and the record
    // stays unmatched. B's level 3 does not count, since only A is asked for.
    QTest::newRow("impact without entry") << table << "A" << twoAreas.arg("Nessuna", "L3") << "idrogeologico"
                                          << "0" << Absent << Absent;
    QTest::newRow("area not in the bulletin") << table << "C" << twoAreas.arg("L3", "L3") << "idrogeologico"
                                              << "0" << Absent << Absent;
    QTest::newRow("empty level table") << ""
                                       << "A;B" << twoAreas.arg("L3", "L3") << "idrogeologico"
                                       << "0" << Absent << Absent;
    // Risk names are compared with case, so "Vento" does not fill the "vento" record, which is
    // present all the same.
    QTest::newRow("unknown risk word") << table << "A"
                                       << "<rischio name=\"Vento\"><area name=\"A\" impatto=\"L3\"/></rischio>"
                                       << "vento"
                                       << "0" << Absent << Absent;
    QTest::newRow("day listing one risk: that one") << table << "A"
                                                    << "<rischio name=\"vento\"><area name=\"A\" impatto=\"L2\"/></rischio>"
                                                    << "vento"
                                                    << "2"
                                                    << "A"
                                                    << "0xFF8000";
    // A risk that the day does not list still gets a record, at level 0 and without an area.
    QTest::newRow("day listing one risk: another") << table << "A"
                                                   << "<rischio name=\"vento\"><area name=\"A\" impatto=\"L2\"/></rischio>"
                                                   << "neve"
                                                   << "0" << Absent << Absent;
    // Name and impact may be given as child elements instead of attributes, with the same result.
    QTest::newRow("child elements") << table << "A"
                                    << "<rischio><name>neve</name><area><name>A</name><impatto>L1</impatto></area></rischio>"
                                    << "neve"
                                    << "1"
                                    << "A"
                                    << "0xFFFF00";
    // Where both forms are present the attribute wins: the record is found under neve, not vento.
    QTest::newRow("attribute before child element")
        << table << "A"
        << "<rischio name=\"neve\"><name>vento</name><area name=\"A\"><impatto>L3</impatto></area></rischio>"
        << "neve"
        << "3"
        << "A"
        << "0xFF0000";
    // The list is split at the semicolon without trimming, giving "A" and " B". The second matches
    // no area, so B's level 3 is lost and A's level 0 stands.
    QTest::newRow("space after the separator is part of the code")
        << table << "A; B" << twoAreas.arg("L0", "L3") << "idrogeologico"
        << "0"
        << "A"
        << "0x00FF00";
    QTest::newRow("code with its space matches") << table << "A; B"
                                                 << "<rischio name=\"temporali\"><area name=\" B\" impatto=\"L3\"/></rischio>"
                                                 << "temporali"
                                                 << "3"
                                                 << " B"
                                                 << "0xFF0000";
}

void TestAlertFeed::reduction()
{
    QFETCH(QString, levelTable);
    QFETCH(QString, areas);
    QFETCH(QString, today);
    QFETCH(QString, type);

    const AlertFeed::Outcome outcome = AlertFeed::process(feed(today), areas, levels(levelTable));
    // Has to pass before the optional day below is dereferenced; on failure the macro leaves the
    // test and prints the feed's own error.
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    const DayResult &day = *outcome.arrResultRischioOggi;
    // One record for each known risk type, however few the bulletin lists.
    QCOMPARE(day.size(), 7);
    const AlertRecord *record = recordOf(day, type);
    QVERIFY(record);
    QTEST(record->Codice, "codice");
    QTEST(orAbsent(record->CodiceArea), "area");
    QTEST(orAbsent(record->Colore), "colore");
    // A matched record carries the chosen entry's description, an unmatched one none.
    QCOMPARE(record->Descizione.isNull(), record->CodiceArea.isNull());
}

void TestAlertFeed::orderedByCodiceAsText()
{
    // Level 10 comes first in the XML and is the higher number, yet "9" sorts before "10" in
    // descending text order because '9' is greater than '1'. A change to numeric sorting would
    // swap the first two records.
    const AlertFeed::Outcome outcome =
        AlertFeed::process(feed(QStringLiteral("<rischio name=\"vento\"><area name=\"A\" impatto=\"dieci\"/></rischio>"
                                               "<rischio name=\"neve\"><area name=\"A\" impatto=\"nove\"/></rischio>")),
                           QStringLiteral("A"), levels(QStringLiteral("dieci:10:1|nove:9:2")));
    const DayResult &day = *outcome.arrResultRischioOggi;
    QCOMPARE(day.at(0).TitoloRischio, QStringLiteral("neve"));
    QCOMPARE(day.at(1).TitoloRischio, QStringLiteral("vento"));
    QCOMPARE(day.at(1).Codice, QStringLiteral("10"));
    for (int i = 2; i < day.size(); ++i)
        QCOMPARE(day.at(i).Codice, QStringLiteral("0"));
}

void TestAlertFeed::iconsFollowTodaysLevels()
{
    // Snow is at level 3 tomorrow but not listed today, so its icon must end in 0; wind has level
    // 2 today and gets 2. Icons exist for all seven types, including those that neither day
    // mentions.
    const AlertFeed::Outcome outcome =
        AlertFeed::process(feed(QStringLiteral("<rischio name=\"vento\"><area name=\"A\" impatto=\"L2\"/></rischio>"),
                                QStringLiteral("<rischio name=\"neve\"><area name=\"A\" impatto=\"L3\"/></rischio>")),
                           QStringLiteral("A"), levels(QStringLiteral("L2:2:1|L3:3:2")));
    QCOMPARE(outcome.icons.size(), 7);
    QCOMPARE(outcome.icons.value(QStringLiteral("btnVento")).toString(), QStringLiteral("assets/Alerts/Vento_2.png"));
    QCOMPARE(outcome.icons.value(QStringLiteral("btnNeve")).toString(), QStringLiteral("assets/Alerts/Neve_0.png"));
    QCOMPARE(outcome.icons.value(QStringLiteral("btnMareggiate")).toString(), QStringLiteral("assets/Alerts/Mareggiate_0.png"));
}

void TestAlertFeed::failuresKeepWhatWasReached_data()
{
    // The flags follow the order of processing: dates, today, tomorrow. A failure leaves the later
    // ones false, while what was read before it stays in the outcome.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("today");
    QTest::addColumn<bool>("tomorrow");
    QTest::addColumn<bool>("ok");

    const QByteArray head = "<documento><emissione>E</emissione><creazione>C</creazione>";
    QTest::newRow("not XML") << QByteArray("<documento><rischi>") << false << false << false << false;
    QTest::newRow("no documento") << QByteArray("<bollettino><rischi/><rischi/></bollettino>") << false << false << false
                                  << false;
    // The dates survive, but today is not filled although its element has content: a missing
    // second day stops the work before the first is reduced.
    QTest::newRow("single rischi") << head + "<rischi><rischio name=\"vento\"/></rischi></documento>" << true << false << false
                                   << false;
    // A good second day does not help when the first is empty, as processing ends there.
    QTest::newRow("empty today") << head + "<rischi/><rischi><rischio name=\"vento\"/></rischi></documento>" << true << false
                                 << false << false;
    // Text alone does not count as content, so this day is treated like an empty one.
    QTest::newRow("text-only today") << head + "<rischi>nulla</rischi><rischi><rischio/></rischi></documento>" << true << false
                                     << false << false;
    // Today's records and icons are kept even though the outcome as a whole is not ok.
    QTest::newRow("empty tomorrow") << head + "<rischi><rischio name=\"vento\"/></rischi><rischi></rischi></documento>" << true
                                    << true << false << false;
    // An attribute is enough for a day not to count as empty, even with no risk inside.
    QTest::newRow("days with attributes only")
        << head + "<rischi giorno=\"1\"/><rischi giorno=\"2\"/></documento>" << true << true << true << true;
    // The third element is empty and would fail as a first or second day; here it has no effect.
    QTest::newRow("third day ignored") << head + "<rischi a=\"1\"/><rischi a=\"2\"/><rischi/></documento>" << true << true << true
                                       << true;
}

void TestAlertFeed::failuresKeepWhatWasReached()
{
    QFETCH(QByteArray, xml);
    const AlertFeed::Outcome outcome = AlertFeed::process(xml, QStringLiteral("A"), levels(QStringLiteral("L:1:1")));
    QTEST(outcome.datesRead, "dates");
    QTEST(outcome.arrResultRischioOggi.has_value(), "today");
    // Checked against the same flag as today's records, since the icons must be there exactly when
    // those are.
    QTEST(!outcome.icons.isEmpty(), "today");
    QTEST(outcome.arrResultRischioDomani.has_value(), "tomorrow");
    QTEST(outcome.ok(), "ok");
    // The two texts are compared only if the dates were reached, as the first rows stop earlier.
    if (outcome.datesRead) {
        QCOMPARE(outcome.dataEmissioneXml, QStringLiteral("E"));
        QCOMPARE(outcome.dataCreazioneXml, QStringLiteral("C"));
    }
}

void TestAlertFeed::leadingInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "3" << qint64(3);
    QTest::newRow("leading zero") << "02" << qint64(2);
    QTest::newRow("trailing letters") << "2a" << qint64(2);
    // Spaces and tabs before the number are skipped.
    QTest::newRow("leading space") << " \t4" << qint64(4);
    QTest::newRow("plus sign") << "+5" << qint64(5);
    QTest::newRow("minus sign") << "-1" << qint64(-1);
    QTest::newRow("letters") << "x" << qint64(0);
    // A sign with no digit after it counts as no number, which gives 0 like the empty text.
    QTest::newRow("sign alone") << "-" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // Too many digits for 64 bits: the value stops at the maximum instead of wrapping round to a
    // wrong or negative level.
    QTest::newRow("huge does not overflow") << "99999999999999999999999" << std::numeric_limits<qint64>::max();
}

void TestAlertFeed::leadingInteger()
{
    QFETCH(QString, text);
    QTEST(AlertFeed::leadingInteger(text), "value");
}

void TestAlertFeed::levelsInWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("spoken");
    // The description is put in lower case at its start, because it follows a comma in the phrase.
    QTest::newRow("red, from the configuration") << "vento"
                                                 << "oggi" << true << "3" << QStringLiteral("Elevata criticità")
                                                 << QStringLiteral("Vento, oggi: livello 3, allerta rossa, elevata criticità");
    // With a null description the phrase falls back on its own words for level 0.
    QTest::newRow("no entry matched: level 0 in words")
        << "mareggiate"
        << "domani" << true << "0" << QString()
        << QStringLiteral("Mareggiate, domani: livello 0, allerta verde, nessuna criticità");
    QTest::newRow("orange") << "idrogeologico"
                            << "oggi" << true << "2" << QStringLiteral("Moderata criticità")
                            << QStringLiteral("Rischio idrogeologico, oggi: livello 2, allerta arancione, moderata criticità");
    // Level 5 has no alert colour, so that part is left out and the number and description remain.
    QTest::newRow("a level beyond the scale keeps its number")
        << "neve"
        << "oggi" << true << "5" << QStringLiteral("Livello speciale") << "Neve, oggi: livello 5, livello speciale";
    QTest::newRow("no record") << "ghiaccio"
                               << "oggi" << false << "" << QString() << "Ghiaccio, oggi: non disponibile";
    // Here "x" is reported as not available, unlike in the reduction, where the same code counts
    // as level 0.
    QTest::newRow("unreadable level") << "temporali"
                                      << "oggi" << true << "x" << QString() << "Temporali, oggi: non disponibile";
}

void TestAlertFeed::levelsInWords()
{
    QFETCH(QString, word);
    QFETCH(QString, day);
    QFETCH(bool, hasRecord);
    QFETCH(QString, codice);
    QFETCH(QString, descrizione);
    // The values are given by position, so their order must match the fields of AlertRecord. The
    // colour is the same in all rows, which shows that the spoken colour comes from the level:
    // code 3 must still say "rossa".
    const AlertRecord record{QStringLiteral("ITA1"), word, descrizione, codice, QStringLiteral("0x00A651")};
    // A null pointer stands for a missing record; the one built above is then unused.
    QTEST(AlertSpeech::phrase(word, day, hasRecord ? &record : nullptr), "spoken");
}

// Needs only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAlertFeed)
#include "tst_alertfeed.moc"
