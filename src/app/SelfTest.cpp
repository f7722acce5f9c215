/*
 * Drives the real main window through a list of steps and turns the outcome into an exit code. The
 * warning counters are installed before the window loads; once the home view exists, steps are
 * built for its states and for the screens marked in the table. Each step holds one closure that
 * changes the view and one that tells what is on view. A polling timer runs them, so nothing
 * arrives unless the event loop turns. The code is 0 only if the last step arrived and no QML
 * warning was counted.
 */
#include "app/SelfTest.h"

#include "app/AppRoot.h"
#include "core/Allodra.h"
#include "screens/alerts/AlertTabs.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/shell/Screens.h"
#include "screens/shell/TabbedContainer.h"
#include "screens/shell/ViewStack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Fed by both the message handler and the engine's warnings signal; the exit code depends only on
// whether it is still zero.
int qmlWarnings = 0;
QtMessageHandler previousHandler = nullptr;

// Counts a message above info level when its category, source file or text points to QML, then
// passes it on to the handler that was installed before, whether counted or not.
void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The context's strings can be null, in builds without message context for instance; the
    // search for .qml: in the text still recognises such a message.
    const QLatin1String category(context.category ? context.category : "");
    const bool fromQml = category == QLatin1String("qml") || category == QLatin1String("js")
                         || QString::fromUtf8(context.file ? context.file : "").endsWith(QLatin1String(".qml"))
                         || message.contains(QLatin1String(".qml:"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        ++qmlWarnings;
    if (previousHandler)
        previousHandler(type, context, message);
}

// One move of the walk: what it does, and what shows once it has arrived.
struct Step
{
    // Names the step in the time-out error; on success the text from arrived() is printed instead.
    QString label;
    std::function<void()> act;
    // What is on view once the step has arrived; empty until then.
    std::function<QString()> arrived;
};

// A view stack slides (StackView busy) until its transition has ended.
bool sliding(QQuickWindow *window)
{
    // The search covers nested stacks too, so a single busy one holds back the walk.
    const QList<QQuickItem *> items = window->findChildren<QQuickItem *>();
    return std::any_of(items.begin(), items.end(), [](const QQuickItem *item) {
        return item->inherits("QQuickStackView") && item->property("busy").toBool();
    });
}

// The screen of that class is on view: its logic lives in a visible layout.
bool showing(QQuickWindow *window, const QString &screen)
{
    const QList<ViewBase *> views = window->findChildren<ViewBase *>();
    return std::any_of(views.begin(), views.end(), [&screen](const ViewBase *view) {
        // The class name has to match exactly, so a subclass does not count. isVisible() is also
        // false when an ancestor of the layout is hidden.
        const auto *layout = qobject_cast<const QQuickItem *>(view->parent());
        return QLatin1String(view->metaObject()->className()) == screen && layout && layout->isVisible();
    });
}

// Starts from the current item of mainStack, so the container of a screen lower in the stack is
// not picked up. Null while there is no such item or container.
TabbedContainer *currentContainer(QQuickWindow *window)
{
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("mainStack"));
    auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return top ? top->findChild<TabbedContainer *>() : nullptr;
}

// Runs the steps in order: each once the previous one has arrived and no stack slides any
// more; a step that has not arrived within the time-out fails the walk.
class Walk
{
public:
    static constexpr int StepTimeoutMs = 5000;

    Walk(QQuickWindow *window, QList<Step> steps)
        : m_window(window)
        , m_steps(std::move(steps))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { check(); });
    }

    // The first step acts at once, the later ones from the timer. `done` is called with true after
    // the last step or with false at the first time-out, which ends the walk.
    void start(std::function<void(bool)> done)
    {
        m_done = std::move(done);
        next();
    }

private:
    void next()
    {
        if (m_index == m_steps.size()) {
            m_poll.stop();
            m_done(true);
            return;
        }
        // The clock starts after the act, so each step has its full 5 seconds to arrive, whatever
        // the call itself took.
        m_steps[m_index].act();
        m_clock.start();
        m_poll.start();
    }

    void check()
    {
        const Step &step = m_steps[m_index];
        // A screen can be visible while it still slides in, so arrived() is not asked until the
        // stacks rest; otherwise the next step would act in mid-transition.
        const QString shown = sliding(m_window) ? QString() : step.arrived();
        if (!shown.isEmpty()) {
            std::printf("allodra: self-test: %s\n", qPrintable(shown));
            std::fflush(stdout);
            // The index moves on before next(), which either runs the following act straight away
            // or finds the list finished.
            ++m_index;
            next();
        } else if (m_clock.hasExpired(StepTimeoutMs)) {
            m_poll.stop();
            std::fprintf(stderr, "allodra: self-test: %s did not open\n", qPrintable(step.label));
            m_done(false);
        }
    }

    QQuickWindow *m_window;
    QList<Step> m_steps;
    qsizetype m_index = 0;
    QTimer m_poll;
    QElapsedTimer m_clock;
    std::function<void(bool)> m_done;
};

// Builds a step for each state, then one for each marked alert tab, and last a return to Base, so
// that the pushed screens start from there. The closures keep plain pointers to the view and its
// tabs, which have to outlive the walk.
QList<Step> homeSteps(QQuickWindow *window, BasicMapHomeView *home)
{
    QList<Step> steps;
    const QString name = Screens::name(ScreenId::BasicMapHomeView);
    const auto inState = [home, name](const QString &state) {
        return [home, name, state] { return home->currentState() == state ? name + QLatin1Char(' ') + state : QString(); };
    };
    for (const QString &state : BasicMapHomeView::States)
        steps << Step{name + QLatin1Char(' ') + state, [home, state] { home->setCurrentState(state); }, inState(state)};
    // The alert panel's tabs, each with its day's panel and a tap inside it.
    AlertTabs *tabs = home->alerts().ttbShowAllerta();
    const QList<ScreenId> days = Screens::tabsOf(ScreenId::BasicMapHomeView);
    for (int tab = 0; tab < days.size(); ++tab) {
        // Skipped tabs keep their place in the numbering: if only the first and third are marked,
        // indexes 0 and 2 are selected, not 0 and 1.
        if (!Screens::row(days[tab]).selfTest)
            continue;
        const QString view = Screens::name(days[tab]);
        steps << Step{name + QStringLiteral(" ShowAllerta > ") + view,
                      [home, tabs, tab] {
                          tabs->create();
                          home->setCurrentState(QStringLiteral("ShowAllerta"));
                          tabs->setSelectedIndex(tab);
                          tabs->tapInside();
                      },
                      [window, name, view] { return showing(window, view) ? name + QStringLiteral(" > ") + view : QString(); }};
    }
    const QString base = QStringLiteral("Base");
    steps << Step{name + QLatin1Char(' ') + base, [home, base] { home->setCurrentState(base); }, inState(base)};
    return steps;
}

// A pushed screen, each of its tabs, and back to the map.
QList<Step> screenSteps(QQuickWindow *window, ViewStack *stack, const Screen &screen)
{
    const ScreenId id = screen.id;
    const QString view = Screens::name(id);
    const QString payload = QLatin1String(screen.selfTestPayload);
    // A payload becomes part of the name, as in View (abc), so that the output tells visits to the
    // same view apart.
    const QString name = payload.isEmpty() ? view : view + QStringLiteral(" (") + payload + QLatin1Char(')');
    QList<Step> steps;
    steps << Step{name, [stack, id, payload] { stack->push(id, payload, Transition::coverSlide(Transition::Left)); },
                  [window, view, name] { return showing(window, view) ? name : QString(); }};
    const QList<ScreenId> tabs = Screens::tabsOf(id);
    for (int tab = 0; tab < tabs.size(); ++tab) {
        if (!Screens::row(tabs[tab]).selfTest)
            continue;
        const QString tabView = Screens::name(tabs[tab]);
        steps << Step{name + QStringLiteral(" > ") + tabView,
                      [window, tab] {
                          if (TabbedContainer *container = currentContainer(window))
                              container->setSelectedIndex(tab);
                      },
                      [window, name, tab, tabView] {
                          // Looked up afresh at each poll, since the container does not exist yet
                          // when the steps are built.
                          const TabbedContainer *container = currentContainer(window);
                          // The index alone is not enough: the tab's own view must be visible as
                          // well.
                          if (!container || container->selectedIndex() != tab || !showing(window, tabView))
                              return QString();
                          return name + QStringLiteral(" > ") + tabView;
                      }};
    }
    steps << Step{name + QStringLiteral(" closed"), [stack] { stack->popToFirst(Transition::slide(Transition::Right)); },
                  [window, stack] {
                      // Waiting for depth 1 and a visible first view makes the next screen start
                      // from the same place as this one.
                      return stack->depth() == 1 && showing(window, stack->firstView()) ? stack->firstView() : QString();
                  }};
    return steps;
}

// The home view is built after the window's first frame.
BasicMapHomeView *waitForHome(QQuickWindow *window)
{
    // The property is known only by name, so its change signal is found at run time and connected
    // through meta-methods.
    const int index = window->metaObject()->indexOfProperty("shellBuilt");
    if (index < 0)
        return nullptr;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    const QMetaMethod changed = window->metaObject()->property(index).notifySignal();
    QObject::connect(window, changed, &loop, loop.metaObject()->method(loop.metaObject()->indexOfSlot("quit()")));
    // If the shell is already built, its signal may have passed, and the loop would sit out the
    // full 10 seconds.
    if (!window->property("shellBuilt").toBool())
        loop.exec();
    return window->findChild<BasicMapHomeView *>();
}

} // namespace

namespace SelfTest {

int run(QQmlApplicationEngine &engine, Allodra &app)
{
    // Installed ahead of the load so that warnings raised while the window is being built count
    // too.
    previousHandler = qInstallMessageHandler(countingHandler);
    QObject::connect(&engine, &QQmlEngine::warnings,
                     [](const QList<QQmlError> &warnings) { qmlWarnings += int(warnings.size()); });
    QQuickWindow *window = AppRoot::loadMainWindow(engine, app);
    if (!window)
        return 1;
    auto *stack = window->property("mainStack").value<ViewStack *>();
    auto *home = waitForHome(window);
    if (!stack || !home) {
        std::fputs("allodra: self-test: the main window has no view stack or home view\n", stderr);
        return 1;
    }

    QList<Step> steps = homeSteps(window, home);
    // Every screen the table marks, pushed over the first view; tabs within their container.
    for (const Screen &screen : Screens::Table) {
        // Tabs are visited in the steps of their container, and the screen already on view needs
        // no push.
        if (screen.selfTest && screen.tabOf == ScreenId::None && screen.id != stack->currentScreen())
            steps << screenSteps(window, stack, screen);
    }

    int result = 1;
    Walk walk(window, steps);
    // `result` is captured by reference: it lives in this function, which stays in exec() until
    // the walk calls exit().
    walk.start([&result](bool arrived) {
        result = arrived && qmlWarnings == 0 ? 0 : 1;
        if (qmlWarnings)
            std::fprintf(stderr, "allodra: self-test: %d QML warnings\n", qmlWarnings);
        QCoreApplication::exit(result);
    });
    QCoreApplication::exec();
    qInstallMessageHandler(previousHandler);
    return result;
}

} // namespace SelfTest
