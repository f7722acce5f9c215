#include "app/SelfTest.h"

#include "app/AppRoot.h"
#include "core/Allodra.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/TabbedContainer.h"
#include "screens/shell/ViewStack.h"
#include "screens/alerts/AlertTabs.h"
#include "screens/home/HomeAlerts.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

int qmlWarnings = 0;
QtMessageHandler previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QLatin1String category(context.category ? context.category : "");
    const bool fromQml = category == QLatin1String("qml") || category == QLatin1String("js")
                         || QString::fromUtf8(context.file ? context.file : "").endsWith(QLatin1String(".qml"))
                         || message.contains(QLatin1String(".qml:"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        ++qmlWarnings;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Runs the steps one after another, each after the previous transition has had time to end.
void runSteps(QList<std::function<void()>> steps, int gapMs, std::function<void()> done)
{
    if (steps.isEmpty()) {
        done();
        return;
    }
    const auto step = steps.takeFirst();
    step();
    QTimer::singleShot(gapMs, [steps, gapMs, done] { runSteps(steps, gapMs, done); });
}

TabbedContainer *currentContainer(QQuickWindow *window)
{
    auto *stack = window->contentItem()->findChild<QQuickItem *>(QStringLiteral("mainStack"));
    auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return top ? top->findChild<TabbedContainer *>() : nullptr;
}

} // namespace

namespace SelfTest {

int run(QQmlApplicationEngine &engine, Allodra &app)
{
    previousHandler = qInstallMessageHandler(countingHandler);
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) { qmlWarnings += int(warnings.size()); });
    QQuickWindow *window = AppRoot::loadMainWindow(engine, app);
    if (!window)
        return 1;
    auto *stack = window->property("mainStack").value<ViewStack *>();
    auto *home = window->findChild<BasicMapHomeView *>();
    if (!stack || !home) {
        std::fputs("allodra: self-test: the main window has no view stack or home view\n", stderr);
        return 1;
    }

    QList<std::function<void()>> steps;
    for (const QString &state : BasicMapHomeView::States)
        steps << [home, state] { home->setCurrentState(state); };
    // The alert panel's two tabs, each with its day's panel and a tap inside it.
    AlertTabs *alertTabs = home->alerts().ttbShowAllerta();
    steps << [home, alertTabs] {
        alertTabs->create();
        home->setCurrentState(QStringLiteral("ShowAllerta"));
    };
    for (int tab : {1, 0})
        steps << [alertTabs, tab] {
            alertTabs->setSelectedIndex(tab);
            alertTabs->tapInside();
        };
    steps << [home] { home->setCurrentState(QStringLiteral("Base")); };
    const QList<std::pair<QString, QString>> screens = {
        {QStringLiteral("Comunicazione"), QString()},
        {QStringLiteral("Comunicazione"), QStringLiteral("showComunicazione")},
        {QStringLiteral("Ricerche"), QString()},
        {QStringLiteral("Informazioni"), QStringLiteral("Comune%1%Prova%A;B")},
    };
    for (const auto &[view, payload] : screens) {
        steps << [stack, view, payload] { stack->push(view, payload, Transition::coverSlide(Transition::Left)); };
        for (int tab = 0; tab < 3; ++tab)
            steps << [window, tab] {
                if (TabbedContainer *container = currentContainer(window))
                    container->setSelectedIndex(tab);
            };
        steps << [stack] { stack->popToFirst(Transition::slide(Transition::Right)); };
    }
    int result = 1;
    runSteps(steps, 650, [&result] {
        result = qmlWarnings == 0 ? 0 : 1;
        if (qmlWarnings)
            std::fprintf(stderr, "allodra: self-test: %d QML warnings\n", qmlWarnings);
        QCoreApplication::exit(result);
    });
    QCoreApplication::exec();
    qInstallMessageHandler(previousHandler);
    return result;
}

} // namespace SelfTest
