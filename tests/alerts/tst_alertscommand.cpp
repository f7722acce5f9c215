/*
 * Runs the alerts check command on a configuration and a bulletin written to a temporary folder,
 * and reads the JSON it prints. One test covers a complete bulletin, the other a bulletin that
 * fails after its first day. Both go through run(), which returns the exit code and hands the
 * parsed output back through a pointer.
 */
#include "Bulletin.h"
#include "core/StoreKeys.h"
#include "support/CheckCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The level table matches a bulletin's description to a code and a colour. Level 2 sits inside a
// gruppo and has a decimal colour, so the lookup must also find nested entries; level 3 is left
// out on purpose for the unmatched case.
const QByteArray Config = R"(<configurazione><livelliAllerta>
<livello><descrizione>Nessuna criticità</descrizione><codice>0</codice><colore>0x00A651</colore></livello>
<livello><descrizione>Ordinaria criticità</descrizione><codice>1</codice><colore>0xFFF200</colore></livello>
<gruppo><livello><descrizione>Moderata criticità</descrizione><codice>2</codice><colore>16225309</colore></livello></gruppo>
</livelliAllerta></configurazione>)";

} // namespace

// allodra-check alerts: what the app would store for one bulletin answer.
class TestAlertsCommand : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this first and skips the tests if it fails, so run() can rely on the folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void printsTheStoredDays();
    void failurePrintsWhatWasStored();

private:
    int run(const QByteArray &feed, const QString &areas, QJsonObject *out);
    QTemporaryDir m_dir;
};

// Writes both files on each call, so the tests do not depend on their order. Output that is not a
// JSON object leaves *out empty, and the value checks then fail.
int TestAlertsCommand::run(const QByteArray &feed, const QString &areas, QJsonObject *out)
{
    const QString config = m_dir.filePath(QStringLiteral("config.xml"));
    const QString feedFile = m_dir.filePath(QStringLiteral("allerta.xml"));
    writeFixture(m_dir.path(), QStringLiteral("config.xml"), Config);
    writeFixture(m_dir.path(), QStringLiteral("allerta.xml"), feed);
    const CheckRun check = runCheck({QStringLiteral("alerts"), QStringLiteral("--config"), config, QStringLiteral("--feed"),
                                     feedFile, QStringLiteral("--areas"), areas});
    *out = QJsonDocument::fromJson(check.out).object();
    return check.exitCode;
}

void TestAlertsCommand::printsTheStoredDays()
{
    QJsonObject out;
    QCOMPARE(run(Bulletin::demo(), QStringLiteral("ITA4"), &out), 0);
    QCOMPARE(out.value(StoreKeys::dataEmissioneXml).toString(), QStringLiteral("23/12/2026 ore 13:00"));
    const QJsonArray today = out.value(StoreKeys::arrResultRischioOggi).toArray();
    QCOMPARE(today.size(), 7);
    // Idraulico comes first because it has the highest matched level: "Moderata criticità" finds
    // code 2 and its colour in the table. The keys, "Descizione" included, must be spelled exactly
    // as printed.
    QCOMPARE(today.first().toObject(), (QJsonObject{{QStringLiteral("CodiceArea"), QStringLiteral("ITA4")},
                                                    {QStringLiteral("TitoloRischio"), QStringLiteral("idraulico")},
                                                    {QStringLiteral("Descizione"), QStringLiteral("Moderata criticità")},
                                                    {QStringLiteral("Codice"), QStringLiteral("2")},
                                                    {QStringLiteral("Colore"), QStringLiteral("16225309")}}));
    // Level 3 is not in this table: idrogeologico finds no entry, and prints only what it has.
    const QJsonObject unmatched{{QStringLiteral("TitoloRischio"), QStringLiteral("idrogeologico")},
                                {QStringLiteral("Codice"), QStringLiteral("0")}};
    // contains() compares whole objects, so this also proves that area, description and colour are
    // absent and not printed as empty strings.
    QVERIFY(today.contains(unmatched));
    QCOMPARE(out.value(StoreKeys::arrResultRischioDomani).toArray().size(), 7);
    QCOMPARE(out.value(QLatin1String("icons")).toObject().value(QLatin1String("btnIdraulico")).toString(),
             QStringLiteral("assets/Alerts/Idraulico_2.png"));
    // The icon follows the fallback code 0 of the unmatched risk.
    QCOMPARE(out.value(QLatin1String("icons")).toObject().value(QLatin1String("btnIdrogeologico")).toString(),
             QStringLiteral("assets/Alerts/Idrogeologico_0.png"));
    QVERIFY(!out.contains(QLatin1String("error")));
}

// The second rischi element is empty, so tomorrow cannot be read. The exit code is 1, but the
// dates, today's result and the icons found before the failure are still printed.
void TestAlertsCommand::failurePrintsWhatWasStored()
{
    QJsonObject out;
    QCOMPARE(run("<documento><emissione>E</emissione><creazione>C</creazione>"
                 "<rischi><rischio name=\"vento\"><area name=\"X\" impatto=\"Ordinaria criticità\"/></rischio></rischi>"
                 "<rischi/></documento>",
                 QStringLiteral("X"), &out),
             1);
    QCOMPARE(out.value(StoreKeys::dataCreazioneXml).toString(), QStringLiteral("C"));
    const QJsonObject top = out.value(StoreKeys::arrResultRischioOggi).toArray().first().toObject();
    QCOMPARE(top.value(QLatin1String("TitoloRischio")).toString(), QStringLiteral("vento"));
    QCOMPARE(top.value(QLatin1String("Codice")).toString(), QStringLiteral("1"));
    QVERIFY(out.contains(QLatin1String("icons")));
    // The key for tomorrow must be missing altogether, not present with an empty list.
    QVERIFY(!out.contains(StoreKeys::arrResultRischioDomani));
    QVERIFY(!out.value(QLatin1String("error")).toString().isEmpty());
}

QTEST_GUILESS_MAIN(TestAlertsCommand)
#include "tst_alertscommand.moc"
