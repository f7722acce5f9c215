#pragma once

// The floor of opening a screen: a bare StackView page with the texts, images and rectangles
// the app's screen shows, at the same places, pushed in a window of the same size.
#include "BenchStats.h"
#include "BenchWindow.h"

#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <map>
#include <memory>

namespace floorpage {

inline QString quoted(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QString());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

inline QString box(const QQuickItem *item, const QQuickItem *root)
{
    const QPointF at = item->mapToItem(root, QPointF(0, 0));
    return QStringLiteral("x: %1; y: %2; width: %3; height: %4; ").arg(at.x()).arg(at.y()).arg(item->width()).arg(item->height());
}

// The name of an enumeration property's value, for `prefix` ("Text.", "Image.").
inline QString key(const QQuickItem *item, const char *property, const char *prefix)
{
    const QMetaProperty p = item->metaObject()->property(item->metaObject()->indexOfProperty(property));
    return QLatin1String(prefix) + QLatin1String(p.enumerator().valueToKey(p.read(item).toInt()));
}

// `item` is of that C++ class or one derived from it.
inline bool is(const QQuickItem *item, const char *className)
{
    for (const QMetaObject *m = item->metaObject(); m; m = m->superClass()) {
        if (qstrcmp(m->className(), className) == 0)
            return true;
    }
    return false;
}

struct Census
{
    int texts = 0, images = 0, rectangles = 0;
    QString qml;          // the items, one a line
    QStringList pictures; // each image's "source: …; fillMode: …; sourceSize…", the floor's own form
};

// A local picture's source with a query of its own: the same bytes, but an entry of Qt Quick's
// picture cache apart from the app's, so the floor keeps none of the app's pictures decoded.
inline QString floorSource(const QUrl &source)
{
    if (source.scheme() != QLatin1String("qrc") && source.scheme() != QLatin1String("file"))
        return source.toString();
    QUrl own = source;
    own.setQuery(QStringLiteral("floor"));
    return own.toString();
}

// The visible texts, images and rectangles below `item`, each as a bare item.
inline void take(const QQuickItem *item, const QQuickItem *root, Census &c)
{
    if (!item->isVisible())
        return;
    if (is(item, "QQuickText") || is(item, "QQuickTextEdit")) {
        ++c.texts;
        const QFont font = item->property("font").value<QFont>();
        c.qml += QStringLiteral("    Text { %1text: %2; textFormat: %3; wrapMode: %4; font.pixelSize: %5; font.bold: %6 }\n")
                     .arg(box(item, root), quoted(item->property("text").toString()))
                     .arg(key(item, "textFormat", "Text."), key(item, "wrapMode", "Text."))
                     .arg(font.pixelSize())
                     .arg(font.bold() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (is(item, "QQuickImage")) {
        ++c.images;
        QString picture = QStringLiteral("source: %1; fillMode: %2")
                              .arg(quoted(floorSource(item->property("source").toUrl())), key(item, "fillMode", "Image."));
        // The size the picture is decoded at (its natural size where the screen sets none).
        const QSize decoded = item->property("sourceSize").toSize();
        if (decoded.width() > 0 && decoded.height() > 0)
            picture += QStringLiteral("; sourceSize.width: %1; sourceSize.height: %2").arg(decoded.width()).arg(decoded.height());
        c.pictures.append(picture);
        c.qml += QStringLiteral("    Image { %1%2 }\n").arg(box(item, root), picture);
    } else if (is(item, "QQuickRectangle")) {
        ++c.rectangles;
        c.qml += QStringLiteral("    Rectangle { %1color: %2; radius: %3 }\n")
                     .arg(box(item, root), quoted(item->property("color").value<QColor>().name(QColor::HexArgb)))
                     .arg(item->property("radius").toReal());
    }
    for (const QQuickItem *child : item->childItems())
        take(child, root, c);
}

inline Census census(const QQuickItem *root)
{
    Census c;
    take(root, root, c);
    return c;
}

// No visible picture below `item` is still loading from a file or the resources.
inline bool picturesIn(const QQuickItem *item)
{
    if (!item->isVisible())
        return true;
    if (is(item, "QQuickImageBase")) {
        const QString scheme = item->property("source").toUrl().scheme();
        const bool local = scheme == QLatin1String("qrc") || scheme == QLatin1String("file");
        if (local && item->property("status").toInt() == 2) // Image.Loading
            return false;
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::all_of(children.begin(), children.end(), [](const QQuickItem *c) { return picturesIn(c); });
}

// Waits until `find` gives the screen with its pictures, draws its frame and gives the
// milliseconds since `t` started; the screen, or none when it never came.
inline QQuickItem *drawnScreen(QQuickWindow *window, const std::function<QQuickItem *()> &find, const QElapsedTimer &t,
                               double *ms)
{
    QQuickItem *screen = nullptr;
    if (!waitFor([&] { return (screen = find()) && picturesIn(screen); }, StepLimitMs))
        return nullptr;
    window->grabWindow();
    *ms = double(t.nsecsElapsed()) / 1e6;
    return screen;
}

// Offscreen unless QT_QPA_PLATFORM names a platform: call before the application is made.
inline void offscreenByDefault()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A window of `size` with a bare StackView; open() pushes a page of the census' items and
// returns the milliseconds until that page's first frame is drawn with its pictures.
class Floor
{
public:
    explicit Floor(QSize size)
    {
        QQmlComponent shell(&m_engine);
        shell.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Window { visible: true; property alias stack: stack\n"
                      "    function reset() { stack.clear(); stack.push(blank, {}, StackView.Immediate) }\n"
                      "    function open(page: Component) { stack.push(page, {}, StackView.Immediate) }\n"
                      "    Component { id: blank; Item {} }\n"
                      "    StackView { id: stack; anchors.fill: parent } }",
                      QUrl(QStringLiteral("floor-window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(shell.create()));
        if (!m_window) {
            std::fprintf(stderr, "floor window: %s\n", qPrintable(shell.errorString()));
            return;
        }
        m_window->resize(size);
        m_window->grabWindow();
    }
    bool ok() const { return m_window != nullptr; }

    double open(const Census &c)
    {
        QQmlComponent page(&m_engine);
        page.setData(("import QtQuick\nItem {\n" + c.qml + "}\n").toUtf8(), QUrl(QStringLiteral("floor-page.qml")));
        if (page.isError()) {
            std::fprintf(stderr, "floor page: %s\n%s", qPrintable(page.errorString()), qPrintable(c.qml));
            return -1;
        }
        keep(c.pictures);
        QMetaObject::invokeMethod(m_window.get(), "reset");
        m_window->grabWindow();
        return show(&page);
    }

    // The floor page of `shown` beside the app's `app` ms: added to `pairs` and printed as pair
    // `n` of `what`; false when the floor page failed.
    bool pairWith(const Census &shown, double app, Pairs &pairs, const char *what, int n)
    {
        const double bare = open(shown);
        if (bare < 0)
            return false;
        pairs.add(bare, app);
        std::printf("pair %d: %s %.2f ms, floor %.2f ms (%d texts, %d images, %d rectangles)\n", n, what, app, bare, shown.texts,
                    shown.images, shown.rectangles);
        return true;
    }

private:
    // The timed part, a function of its own for callgrind's --toggle-collect=*Floor::show*.
    [[gnu::noinline]] double show(QQmlComponent *page)
    {
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(m_window.get(), "open", Q_ARG(QQmlComponent *, page));
        auto *stack = m_window->property("stack").value<QQuickItem *>();
        auto *top = stack->property("currentItem").value<QQuickItem *>();
        if (!top || !waitFor([&] { return picturesIn(top); }, StepLimitMs))
            return -1;
        m_window->grabWindow();
        return double(t.nsecsElapsed()) / 1e6;
    }

    // The floor's pictures stay decoded between its pages, in its own cache entries: the floor
    // is the page drawn from pictures at hand, as the app has its background at hand. A holder
    // has the page image's source, fill mode and size, which the cache tells entries apart by.
    void keep(const QStringList &pictures)
    {
        for (const QString &picture : pictures) {
            if (m_kept.count(picture))
                continue;
            QQmlComponent holder(&m_engine);
            holder.setData(("import QtQuick\nImage { visible: false; " + picture + " }\n").toUtf8(),
                           QUrl(QStringLiteral("floor-holder.qml")));
            m_kept.emplace(picture, std::unique_ptr<QObject>(holder.create()));
        }
    }

    QQmlApplicationEngine m_engine; // as a bare app has it, with its file selector
    std::unique_ptr<QQuickWindow> m_window;
    std::map<QString, std::unique_ptr<QObject>> m_kept; // picture: its hidden holder
};

} // namespace floorpage
