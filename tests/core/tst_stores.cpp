/*
 * Checks what the app's stores keep from one run to the next and what they do with files that are
 * damaged, foreign or cut off in the middle of a write. The shared store is held in memory until
 * flush, the encrypted store writes with each setText, and StoredMapAnswers keeps one map answer
 * as a JSON file. Most tests write through a store, restart the app or open a second store on the
 * same file, and compare what comes back. The damage tests change the file's bytes in between and
 * then check that the store can still be used.
 */
#include "core/EncryptedStore.h"
#include "core/SharedStore.h"
#include "core/StoreKeys.h"
#include "domain/StoredMapAnswers.h"
#include "map/FeatureSet.h"
#include "net/Request.h"
#include "support/TestApp.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Apostrophes, an en dash and accented letters, so that a text saved or read in a narrower
// encoding does not compare equal.
const QString Accented = QStringLiteral("Sant'Agata de' Goti – Città di Castellò");

// A file that cannot be opened reads as empty, so a caller that relies on the contents must check
// for that itself.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncating matters when the damaged bytes are shorter than the old ones, as the old tail would
// otherwise remain. The QFile destructor flushes and closes the file. A failed open returns from
// this helper alone; the calling test runs on, marked as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// A "next run" is played by TestApp::restart, after which the tests ask for the store again
// instead of using the pointer or reference they had before.
class TestStores : public QObject
{
    Q_OBJECT

private slots:
    void sharedStoreIsOneMapForEveryOpener();
    void flushedValuesOfEveryKindComeBackNextRun();
    void unflushedValuesAreGoneNextRun();
    void clearRemovesMemoryAndDevice();
    void damagedSharedStoreFileReadsEmpty_data();
    void damagedSharedStoreFileReadsEmpty();
    void foreignValueKindsReadAsAbsent_data();
    void foreignValueKindsReadAsAbsent();

    void encryptedTextRoundTripsAsUtf8();
    void encryptedFileHidesValuesAndRejectsTampering_data();
    void encryptedFileHidesValuesAndRejectsTampering();
    void encryptedStoreNeedsItsOwnKey();
    void killedWriteKeepsOldOrNewValue();

    void keptBoundariesTooLargeToDrawAreNone();
    void keptBoundariesAreTheOlderWritersFile_data();
    void keptBoundariesAreTheOlderWritersFile();
};

// Asking by the name "Ricerche" and asking without a name must lead to the same map: what one
// writes the other reads at once, without a flush.
void TestStores::sharedStoreIsOneMapForEveryOpener()
{
    TestApp t;
    SharedStore *a = t->sharedStore(QStringLiteral("Ricerche"));
    SharedStore *b = t->sharedStore();
    a->setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowList"));
    QCOMPARE(b->text(StoreKeys::previusStateGuida), QStringLiteral("ShowList"));
    // Setting an invalid QVariant removes the key, so contains turns false instead of the key
    // staying with an empty value.
    b->setValue(StoreKeys::previusStateGuida, QVariant());
    QVERIFY(!a->contains(StoreKeys::previusStateGuida));
    QVERIFY(!a->value(StoreKeys::previusStateGuida).isValid());
}

// Covers a list of records, texts, an int, a bool and a JSON object. The types are checked along
// with the values, because QVariant converts so readily that a changed type could go unnoticed.
void TestStores::flushedValuesOfEveryKindComeBackNextRun()
{
    TestApp t;
    const QVariantList comuni{
        QVariantMap{{QStringLiteral("desc"), Accented},
                    {QStringLiteral("id"), QStringLiteral("7")},
                    {QStringLiteral("codiceArea"), QStringLiteral("A;B")}},
        QVariantMap{{QStringLiteral("desc"), QStringLiteral("Zeri")},
                    {QStringLiteral("id"), QStringLiteral("9")},
                    {QStringLiteral("codiceArea"), QStringLiteral("C")}},
    };
    // The array mixes a text and a number, so the JSON object has to keep the kinds of its nested
    // values as well.
    const QJsonObject item{{QStringLiteral("title"), Accented},
                           {QStringLiteral("field_gallery"), QJsonArray{QStringLiteral("a.jpg"), 3}}};
    SharedStore *s = t->sharedStore();
    s->setValue(StoreKeys::ListaComuni, comuni);
    s->setValue(StoreKeys::nomeComuneSelezionato, Accented);
    s->setValue(QStringLiteral("codiceArea"), QStringLiteral("A;B"));
    s->setValue(StoreKeys::lstIndexComune, -1);
    s->setValue(StoreKeys::showPhoto, false);
    s->setValue(StoreKeys::currentItemDecodedToRest, QVariant::fromValue(item));
    QVERIFY(s->flush());

    t.restart();
    s = t->sharedStore();
    QCOMPARE(s->value(StoreKeys::ListaComuni).toList(), comuni);
    QCOMPARE(s->text(StoreKeys::nomeComuneSelezionato), Accented);
    QCOMPARE(s->text(QStringLiteral("codiceArea")), QStringLiteral("A;B"));
    // A value that came back as the text "-1" would also pass toInt, so the type is compared
    // first.
    QCOMPARE(s->value(StoreKeys::lstIndexComune).metaType(), QMetaType::fromType<int>());
    QCOMPARE(s->value(StoreKeys::lstIndexComune).toInt(), -1);
    // A missing key would read as false too; the type and contains show that the false was really
    // stored.
    QCOMPARE(s->value(StoreKeys::showPhoto).metaType(), QMetaType::fromType<bool>());
    QVERIFY(s->contains(StoreKeys::showPhoto));
    QCOMPARE(s->value(StoreKeys::currentItemDecodedToRest).toJsonObject(), item);
}

// The value 3 is flushed and 5 is not, so the next run must see 3. This also shows that restart
// does not flush by itself.
void TestStores::unflushedValuesAreGoneNextRun()
{
    TestApp t;
    t->sharedStore()->setValue(StoreKeys::lstIndexComune, 3);
    QVERIFY(t->sharedStore()->flush());
    t->sharedStore()->setValue(StoreKeys::lstIndexComune, 5);
    t->sharedStore()->setValue(StoreKeys::currentItemToInfo, QStringLiteral("Comune%7%Zeri"));
    t.restart();
    QCOMPARE(t->sharedStore()->value(StoreKeys::lstIndexComune).toInt(), 3);
    QVERIFY(!t->sharedStore()->contains(StoreKeys::currentItemToInfo));
}

void TestStores::clearRemovesMemoryAndDevice()
{
    TestApp t;
    t->sharedStore()->setValue(StoreKeys::lstIndexComune, 2);
    QVERIFY(t->sharedStore()->flush());
    // No flush follows, so clear must remove the saved copy itself; otherwise the 2 would be back
    // after the restart.
    t->sharedStore()->clear();
    QVERIFY(!t->sharedStore()->contains(StoreKeys::lstIndexComune));
    t.restart();
    QVERIFY(!t->sharedStore()->contains(StoreKeys::lstIndexComune));
}

// The numbers pick the branch of the switch in the test below, so both must be changed together.
void TestStores::damagedSharedStoreFileReadsEmpty_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("garbage") << 0;
    QTest::newRow("truncated") << 1;
    QTest::newRow("one byte changed") << 2;
    QTest::newRow("empty") << 3;
}

void TestStores::damagedSharedStoreFileReadsEmpty()
{
    QFETCH(int, damage);
    TestApp t;
    t->sharedStore()->setValue(StoreKeys::nomeComuneSelezionato, Accented);
    QVERIFY(t->sharedStore()->flush());
    // The shared store's file is its name with ".store" added.
    const QString file = QDir(t.dataDir()).filePath(QStringLiteral("Ricerche.store"));
    QByteArray bytes = readFile(file);
    // Makes sure that the flush wrote to this very path; otherwise the test would damage a file
    // that the store does not read.
    QVERIFY(!bytes.isEmpty());
    switch (damage) {
    case 0:
        // Keeps the old length, so the size alone does not give the damage away.
        bytes = QByteArray(bytes.size(), '\xff');
        break;
    case 1:
        bytes.truncate(bytes.size() / 2);
        break;
    case 2:
        // Flips one bit in the tenth byte from the end, leaving the length and all other bytes as
        // they were.
        bytes[bytes.size() - 10] = char(bytes.at(bytes.size() - 10) ^ 0x20);
        break;
    default:
        bytes.clear();
        break;
    }
    writeFile(file, bytes);
    t.restart();
    QVERIFY(!t->sharedStore()->contains(StoreKeys::nomeComuneSelezionato));
    // The store still works after a bad start.
    t->sharedStore()->setValue(StoreKeys::lstIndexComune, 1);
    QVERIFY(t->sharedStore()->flush());
    t.restart();
    QCOMPARE(t->sharedStore()->value(StoreKeys::lstIndexComune).toInt(), 1);
}

void TestStores::foreignValueKindsReadAsAbsent_data()
{
    // A file whose checksum is right but which names types the store never writes.
    QTest::addColumn<QVariantMap>("written");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QVariant colour = QVariant::fromValue(QColor(Qt::red));
    // Only the entry of the foreign kind is dropped; the text beside it must survive.
    QTest::newRow("a colour among texts") << QVariantMap{{QStringLiteral("codiceArea"), QStringLiteral("A")},
                                                         {QStringLiteral("font"), colour}}
                                          << QStringList{QStringLiteral("codiceArea")} << QStringList{QStringLiteral("font")};
    // A foreign kind deep inside a value takes the whole top-level key with it: the list does not
    // come back with a hole in it.
    QTest::newRow("a colour inside a record")
        << QVariantMap{{StoreKeys::ListaComuni, QVariantList{QVariantMap{{QStringLiteral("desc"), colour}}}}} << QStringList{}
        << QStringList{StoreKeys::ListaComuni};
    QTest::newRow("a list of texts, not records") << QVariantMap{{StoreKeys::ListaComuni, QVariantList{QStringLiteral("Zeri")}}}
                                                  << QStringList{} << QStringList{StoreKeys::ListaComuni};
    // A byte array is a plain Qt type, yet it is not among the kinds the shared store keeps.
    QTest::newRow("bytes") << QVariantMap{{QStringLiteral("a"), QStringLiteral("x")}, {QStringLiteral("b"), QByteArray("y")}}
                           << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("b")};
}

void TestStores::foreignValueKindsReadAsAbsent()
{
    QFETCH(QVariantMap, written);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TestApp t;
    // SharedStore::serialize gives the bytes a valid form, so reading gets as far as looking at
    // the kinds of the values. The running app does not overwrite the file, because restart does
    // not flush.
    writeFile(QDir(t.dataDir()).filePath(QStringLiteral("Ricerche.store")), SharedStore::serialize(written));
    t.restart();
    SharedStore *s = t->sharedStore();
    // Some rows have nothing in present, and these loops then do nothing; the check rests on
    // absent.
    for (const QString &key : present)
        QCOMPARE(s->value(key), written.value(key));
    for (const QString &key : absent)
        QVERIFY2(!s->contains(key), qPrintable(key));
    // What was read is saved again and comes back.
    QVERIFY(s->flush());
    t.restart();
    for (const QString &key : present)
        QCOMPARE(t->sharedStore()->value(key), written.value(key));
}

// No flush appears here: each setText has to reach the file before it returns true.
void TestStores::encryptedTextRoundTripsAsUtf8()
{
    TestApp t;
    EncryptedStore &e = t->encryptedStore();
    QVERIFY(e.isAvailable());
    QVERIFY(!e.contains(StoreKeys::nomeComuneSelezionato));
    // An absent key gives a null byte array, while contains tells absent from empty.
    QVERIFY(e.value(StoreKeys::nomeComuneSelezionato).isNull());
    QVERIFY(e.setText(StoreKeys::nomeComuneSelezionato, Accented));
    QVERIFY(e.setText(StoreKeys::codiceAreaComuneSelezionato, QStringLiteral("A;B")));
    // A null text is still stored as a value: the key must be present after the restart, unlike
    // one that was never set.
    QVERIFY(e.setText(StoreKeys::registazioneEffettuata, QString()));

    t.restart();
    EncryptedStore &again = t->encryptedStore();
    QVERIFY(again.isAvailable());
    // The very UTF-8 bytes of the text: no length prefix, no terminator.
    QCOMPARE(again.value(StoreKeys::nomeComuneSelezionato), Accented.toUtf8());
    QCOMPARE(again.text(StoreKeys::nomeComuneSelezionato), Accented);
    QCOMPARE(again.text(StoreKeys::codiceAreaComuneSelezionato), QStringLiteral("A;B"));
    QVERIFY(again.contains(StoreKeys::registazioneEffettuata));
    QVERIFY(!again.contains(StoreKeys::selezioneComuneEffettuata));
}

void TestStores::encryptedFileHidesValuesAndRejectsTampering_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("ciphertext bit") << 0;
    QTest::newRow("nonce bit") << 1;
    QTest::newRow("truncated") << 2;
    QTest::newRow("appended") << 3;
    QTest::newRow("empty") << 4;
}

// Each kind of damage must make the whole content read as absent, while the store stays available
// because its key file is untouched.
void TestStores::encryptedFileHidesValuesAndRejectsTampering()
{
    QFETCH(int, damage);
    TestApp t;
    QVERIFY(t->encryptedStore().setText(StoreKeys::nomeComuneSelezionato, QStringLiteral("Castelverde")));
    const QString file = QDir(t.dataDir()).filePath(QStringLiteral("scelta.enc"));
    QByteArray bytes = readFile(file);
    QVERIFY(!bytes.contains("Castelverde"));
    QVERIFY(!bytes.contains(QStringLiteral("Castelverde").toUtf8()));
    // The same name as UTF-16, in case the text was written in QString's own form: 11 characters
    // of 2 bytes make 22. fromRawData does not copy, which is fine for a literal that lives as
    // long as the program.
    QVERIFY(!bytes.contains(QByteArray::fromRawData(reinterpret_cast<const char *>(u"Castelverde"), 22)));
    switch (damage) {
    case 0:
        bytes[bytes.size() - 1] = char(bytes.back() ^ 1);
        break;
    case 1:
        // Flips the lowest bit of the byte at index 6, which the row's name places in the nonce.
        // Moving fields within the file format would make this row test something else.
        bytes[6] = char(bytes.at(6) ^ 1);
        break;
    case 2:
        bytes.chop(5);
        break;
    case 3:
        bytes.append("x");
        break;
    default:
        bytes.clear();
        break;
    }
    writeFile(file, bytes);
    t.restart();
    EncryptedStore &e = t->encryptedStore();
    QVERIFY(e.isAvailable());
    QVERIFY(!e.contains(StoreKeys::nomeComuneSelezionato));
    // A refused file must not block later writes: the new value replaces it and is there in the
    // next run.
    QVERIFY(e.setText(StoreKeys::idComuneSelezionato, QStringLiteral("12")));
    t.restart();
    QCOMPARE(t->encryptedStore().text(StoreKeys::idComuneSelezionato), QStringLiteral("12"));
}

// Opens one file with three keys: the right one, a fresh one and a damaged one. A wrong key leads
// to an empty but usable store, a damaged key to an unusable one.
void TestStores::encryptedStoreNeedsItsOwnKey()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.enc"));
    {
        // The inner block ends the first store before its file is opened with another key.
        EncryptedStore mine(file, dir.filePath(QStringLiteral("mine.key")));
        QVERIFY(mine.setText(StoreKeys::idComuneSelezionato, QStringLiteral("12")));
    }
    QVERIFY(QFile(dir.filePath(QStringLiteral("mine.key"))).permissions().testFlag(QFileDevice::ReadOwner));
    QVERIFY(!QFile(dir.filePath(QStringLiteral("mine.key"))).permissions().testFlag(QFileDevice::ReadOther));
    // other.key does not exist yet and the store is still available, so a missing key file is
    // created. The values under the first key stay unreadable to it.
    EncryptedStore other(file, dir.filePath(QStringLiteral("other.key")));
    QVERIFY(other.isAvailable());
    QVERIFY(!other.contains(StoreKeys::idComuneSelezionato));

    // A damaged key makes the store unavailable rather than silently starting over.
    writeFile(dir.filePath(QStringLiteral("mine.key")), "short");
    // Five bytes are no usable key. Reads then find nothing, and setText must return false so that
    // the caller learns that nothing was kept.
    EncryptedStore broken(file, dir.filePath(QStringLiteral("mine.key")));
    QVERIFY(!broken.isAvailable());
    QVERIFY(!broken.contains(StoreKeys::idComuneSelezionato));
    QVERIFY(!broken.setText(StoreKeys::idComuneSelezionato, QStringLiteral("1")));
}

// Starts the store_writer program on the same file, kills it after a random delay and opens the
// file again. The value must be whole, old or new, and the neighbouring key must be unharmed.
void TestStores::killedWriteKeepsOldOrNewValue()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.enc"));
    const QString key = dir.filePath(QStringLiteral("s.key"));
    {
        EncryptedStore store(file, key);
        // Has the writer's "number:filler" form with generation 0, so the parsing below also works
        // if no write has landed yet.
        QVERIFY(store.setText(StoreKeys::nomeComuneSelezionato, QStringLiteral("0:first")));
        // The writer does not touch this key, so its loss would show that rewriting one value
        // endangers the others.
        QVERIFY(store.setText(StoreKeys::idComuneSelezionato, QStringLiteral("12")));
    }
    int newValues = 0;
    QElapsedTimer clock;
    clock.start();
    // At most 25 rounds, and no new round begins once a minute has passed.
    for (int round = 0; round < 25 && clock.elapsed() < 60000; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER), {file, key});
        QVERIFY(writer.waitForStarted());
        // The writer prints "ready" after opening the store and just before its first write, so
        // the delay below falls on writes and not on the program's start.
        QVERIFY(writer.waitForReadyRead(10000));
        // The upper bound is excluded, which gives 5 to 59 ms.
        QTest::qSleep(int(QRandomGenerator::global()->bounded(5, 60)));
        writer.kill(); // SIGKILL: no chance to tidy up
        QVERIFY(writer.waitForFinished(10000));
        // A normal exit would mean that the writer stopped by itself, for instance with code 1
        // after a failed write, and that the kill tested nothing.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        EncryptedStore store(file, key);
        QVERIFY(store.isAvailable());
        QVERIFY2(store.contains(StoreKeys::nomeComuneSelezionato), "the value was lost");
        const QByteArray value = store.value(StoreKeys::nomeComuneSelezionato);
        const int colon = value.indexOf(':');
        QVERIFY(colon > 0);
        bool ok = false;
        const int n = value.left(colon).toInt(&ok);
        QVERIFY(ok);
        // The filler letter follows from the number: generation 27 gives 'a' + 1, so 262144 times
        // 'b'. A mix of two generations or a short value fails the comparison.
        if (n > 0)
            QCOMPARE(value.mid(colon + 1), QByteArray(256 * 1024, char('a' + n % 26)));
        QCOMPARE(store.text(StoreKeys::idComuneSelezionato), QStringLiteral("12"));
        // Counts the rounds that end with a value from the writer, which may also be one left by
        // an earlier round.
        if (n > 0)
            ++newValues;
    }
    // Some kills did land after writes had completed, not only before the first.
    QVERIFY(newValues > 0);
}

// The municipality answer kept for starts without network is drawn before anything else:
// one past the vertex bound never comes back, a drawable one does.
void TestStores::keptBoundariesTooLargeToDrawAreNone()
{
    QTemporaryDir dir;
    const QString url = QStringLiteral("http://h/MapServer/0");
    // Builds an answer with one feature whose single ring has the given number of vertices, and
    // keeps it.
    const auto keep = [&](qsizetype vertices) {
        QByteArray ring = "[0,0]";
        // A rough guess of six bytes for each vertex, as in ",[5,1]". Two-digit numbers take
        // seven, and the array then grows by itself.
        ring.reserve(vertices * 6);
        for (qsizetype i = 1; i < vertices; ++i)
            ring += ",[" + QByteArray::number(i % 97) + ",1]";
        const QByteArray answer = R"({"features":[{"attributes":{"NOME":"A"},"geometry":{"rings":[[)" + ring + "]]}}]}";
        return StoredMapAnswers::writeBoundaries(dir.path(), url, QStringLiteral("1=1"), QJsonObject{}, answer);
    };
    // The small ring shows that an answer of this shape can be read back, so the refusal further
    // down comes from its size.
    QVERIFY(keep(100));
    QVERIFY(StoredMapAnswers::readBoundaries(dir.path(), url, QStringLiteral("1=1")));
    // Writing still succeeds one vertex past the limit; it is reading that must refuse.
    QVERIFY(keep(StoredMapAnswers::MaxBoundaryVertices + 1));
    QVERIFY(!StoredMapAnswers::readBoundaries(dir.path(), url, QStringLiteral("1=1")));
}

namespace {

// The nesting sits in the attribute X, away from the geometry, so the depth is all that differs
// between two answers.
QByteArray nestedAnswer(int depth)
{
    return R"({"features":[{"attributes":{"NOME":"A","X":)" + QByteArray(depth, '[') + QByteArray(depth, ']')
           + R"(},"geometry":{"rings":[[[0,0],[1,0],[1,1],[0,0]]]}}]})";
}

} // namespace

// Each row is an answer written in another legal or tolerated JSON style, because its bytes go
// into the kept file as they arrived.
void TestStores::keptBoundariesAreTheOlderWritersFile_data()
{
    QTest::addColumn<QByteArray>("answer");
    // Writes 1000 as 1e3 and -0.25 as -2.5E-1, so number forms that a rewritten file would change
    // are covered.
    const QByteArray ring = R"("geometry":{"rings":[[[1e3,-2.5E-1],[1000.5,0],[1000,1],[1e3,-2.5E-1]]]})";
    QTest::newRow("compact") << QByteArray(R"({"displayFieldName":"NOME","spatialReference":{"wkid":102100},"features":[)"
                                           R"({"attributes":{"NOME":"Àrola","ID":7},)"
                                           + ring + "}]}");
    // Blanks and line breaks before, inside and after the object must not upset the file built
    // around it.
    QTest::newRow("spaced") << QByteArray("\r\n\t {\r\n  \"features\" : [ {\"attributes\" : {\"NOME\" : \"A\"} , " + ring
                                          + " } ]\r\n}\n\n");
    // "NOME" stands twice at the top level, so the kept bytes must settle on the same one as the
    // decoded answer. Escaped letters, quotes and slashes are covered as well.
    QTest::newRow("escapes") << QByteArray(R"({"features":[{"attributes":{"NOME":"\u00c0rola \"b\"\\\/\n","N":null},)" + ring
                                           + R"(}],"fieldAliases":{"NOME":"Nome"},"NOME":"doppio","NOME":"ultimo"})");
    // Only the document reads these: "1." and a nesting the one-pass reader leaves to it, up to
    // the deepest the document takes.
    QTest::newRow("document only") << QByteArray(R"({"features":[{"attributes":{"NOME":"A","X":1.},)" + ring + "}]}");
    // Goes up from 100 for as long as one level more still parses, and so stops at the deepest
    // answer the parser accepts. The row thus follows the parser's limit without naming it here.
    int depth = 100;
    FeatureSet probe;
    while (FeatureSet::parse(nestedAnswer(depth + 1), &probe, nullptr))
        ++depth;
    QTest::newRow("deepest") << nestedAnswer(depth);
}

// The answer is kept as its bytes: the file is the object the older writer made of the decoded
// answer, so either version reads what the other wrote, and the kept features are the answer's.
void TestStores::keptBoundariesAreTheOlderWritersFile()
{
    QFETCH(QByteArray, answer);
    FeatureSet parsed;
    QString error;
    // The features parsed straight from the answer are what the kept file is measured against at
    // the end.
    QVERIFY2(FeatureSet::parse(answer, &parsed, &error), qPrintable(error));
    QJsonValue decoded;
    QVERIFY(Request::decodeJson(answer, &decoded));

    QTemporaryDir dir;
    const QString url = QStringLiteral("http://h/MapServer/0");
    // The condition and the description hold quotes, so the fields written around the raw answer
    // need proper JSON escaping.
    const QString where = QStringLiteral("NOME <> 'x'");
    const QJsonObject description{{QStringLiteral("name"), QStringLiteral("Comuni \"e\" frazioni")}};
    QVERIFY(StoredMapAnswers::writeBoundaries(dir.path(), url, where, description, answer));

    // The order of the keys does not matter, since QJsonObject compares by key and value.
    const QJsonObject older{{QStringLiteral("url"), url},
                            {QStringLiteral("where"), where},
                            {QStringLiteral("description"), description},
                            {QStringLiteral("answer"), decoded.toObject()},
                            {QStringLiteral("version"), 1}};
    QJsonParseError parseError;
    const QJsonDocument written = QJsonDocument::fromJson(readFile(StoredMapAnswers::boundariesFile(dir.path())), &parseError);
    // Comparing the texts of the errors instead of their codes makes a failure readable.
    QCOMPARE(parseError.errorString(), QJsonParseError().errorString());
    QCOMPARE(written.object(), older);

    // This version's file, the older writer's, and one laid out by hand all read alike.
    const QString file = StoredMapAnswers::boundariesFile(dir.path());
    // The list is built before the loop starts, so readFile has fetched the original bytes before
    // writeFile replaces them.
    for (const QByteArray &bytes : {readFile(file), QJsonDocument(older).toJson(QJsonDocument::Compact),
                                    QJsonDocument(older).toJson(QJsonDocument::Indented)}) {
        writeFile(file, bytes);
        const std::optional<StoredMapAnswers::Boundaries> kept = StoredMapAnswers::readBoundaries(dir.path(), url, where);
        QVERIFY(kept);
        // The sizes are compared first because first() must not be called on an empty list.
        QCOMPARE(kept->answer.features.size(), parsed.features.size());
        QCOMPARE(kept->answer.features.first().geometry.parts, parsed.features.first().geometry.parts);
        QCOMPARE(kept->answer.features.first().attributes.value(QStringLiteral("NOME")),
                 parsed.features.first().attributes.value(QStringLiteral("NOME")));
        QCOMPARE(kept->description.json, description);
        // The kept answer belongs to one address and one condition; a single extra character in
        // either must give nothing.
        QVERIFY(!StoredMapAnswers::readBoundaries(dir.path(), url + QLatin1Char('x'), where));
        QVERIFY(!StoredMapAnswers::readBoundaries(dir.path(), url, where + QLatin1Char('x')));
    }
}

QTEST_GUILESS_MAIN(TestStores)
#include "tst_stores.moc"
