/*
 * Loads the theme from its QML module, reads colours from it by property name and computes a
 * luminance ratio for each text and background pair. The theme object is fetched once in
 * initTestCase; if that fails, Qt Test skips the data rows, so they never read a null theme.
 * Luminance ignores alpha, so both colours are flattened to opaque ones before they are compared.
 */
#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QtTest>

#include <cmath>

// A statically linked QML plugin needs this reference, or the linker may drop it and the import
// below would fail.
Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

namespace {

double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    // The weights add up to 1, so white gives 1 and black gives 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A translucent colour over what may lie under it: the map, from white to black.
QColor over(const QColor &top, const QColor &under)
{
    // At alpha 1 the lower colour has no weight, so an opaque colour comes back unchanged.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Symmetric in its arguments. The 0.05 keeps the divisor above zero: white and black give 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Every text colour of the theme on every background it is used on reads at 4.5:1 or better,
// whatever lies under a translucent panel.
class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textOnBackground_data();
    void textOnBackground();

private:
    QQmlEngine m_engine;
    QObject *m_theme = nullptr;
};

void TestContrast::initTestCase()
{
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&m_engine);
    component.setData("import Allodra.Ui\nimport QtQml\nQtObject { readonly property QtObject theme: Theme }", QUrl());
    QObject *holder = component.create();
    QVERIFY2(holder, qPrintable(component.errorString()));
    m_theme = holder->property("theme").value<QObject *>();
    QVERIFY(m_theme);
}

void TestContrast::textOnBackground_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::newRow("action bar") << "actionBarText"
                                << "actionBar";
    QTest::newRow("panel over the map") << "panelText"
                                        << "panel";
    QTest::newRow("on the accent: buttons, selected tab") << "accentText"
                                                          << "accent";
    QTest::newRow("accent captions and links in boxes") << "accent"
                                                        << "box";
    QTest::newRow("box titles") << "boxTitle"
                                << "box";
    QTest::newRow("message box title bar") << "box"
                                           << "boxTitle";
}

void TestContrast::textOnBackground()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    const QColor fg = m_theme->property(text.toLatin1().constData()).value<QColor>();
    const QColor bg = m_theme->property(background.toLatin1().constData()).value<QColor>();
    // A misspelt or missing theme property yields an invalid colour and fails here with the pair's
    // name.
    QVERIFY2(fg.isValid() && bg.isValid(), qPrintable(text + QLatin1Char('/') + background));
    for (const QColor &under : {QColor(Qt::white), QColor(Qt::black)}) {
        // The background is flattened first, because translucent text is blended with the panel as
        // it appears.
        const double ratio = contrast(over(fg, over(bg, under)), over(bg, under));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text, background).arg(ratio, 0, 'f', 2)));
    }
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
