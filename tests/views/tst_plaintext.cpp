#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

namespace {

// The text an item draws: its QQuickText text, not a control's label text above it, which
// keeps the "&" while the drawn text loses it.
QString drawnText(QQuickItem *item)
{
    const QMetaObject *mo = item->metaObject();
    while (mo && qstrcmp(mo->className(), "QQuickText") != 0)
        mo = mo->superClass();
    return mo ? mo->property(mo->indexOfProperty("text")).read(item).toString() : QString();
}

} // namespace

Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

// Names from outside shown as they are: in a drop-down entry an "&" is a character, not the
// underline of a keyboard shortcut.
class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameEntryShowsTheAmpersand_data();
    void nameEntryShowsTheAmpersand();

private:
    QQmlEngine m_engine;
};

void TestPlainText::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

void TestPlainText::nameEntryShowsTheAmpersand_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ampersand and space") << QStringLiteral("Àrola & Co");
    QTest::newRow("ampersand before a letter") << QStringLiteral("Dosso&Valle");
    QTest::newRow("two ampersands") << QStringLiteral("A && B");
    QTest::newRow("markup") << QStringLiteral("<b>Zeri</b>");
}

void TestPlainText::nameEntryShowsTheAmpersand()
{
    QFETCH(QString, name);
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Allodra/Ui/NameDelegate.qml")));
    std::unique_ptr<QObject> entry(component.createWithInitialProperties({{QStringLiteral("text"), name}}));
    QVERIFY2(entry, qPrintable(component.errorString()));
    QStringList shown;
    for (QQuickItem *item : entry->findChildren<QQuickItem *>())
        if (item->inherits("QQuickText") && item->isVisible())
            shown << drawnText(item);
    QCOMPARE(shown, QStringList{name});
    auto *label = entry->findChild<QQuickItem *>(QStringLiteral("nameText"));
    QVERIFY(label);
    QCOMPARE(label->property("textFormat").toInt(), 0); // Text.PlainText
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
