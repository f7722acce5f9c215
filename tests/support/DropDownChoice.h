#pragma once

#include "support/RunningApp.h"

#include <QQuickItem>
#include <QtTest>

#include <functional>

// Opens the touch drop-down of that name with a tap, brings the entry into view as a finger
// scrolls, taps it and waits for the list to close. Fails the running test when it cannot.
inline void chooseInDropDown(RunningApp &run, const QString &dropDownName, const QString &entryText)
{
    QTRY_VERIFY(run.item(dropDownName));
    QQuickItem *dropDown = run.item(dropDownName);
    run.tap(dropDown);
    QObject *popup = dropDown->property("popup").value<QObject *>();
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    int index = -1;
    QMetaObject::invokeMethod(dropDown, "find", Q_RETURN_ARG(int, index), Q_ARG(QString, entryText));
    QVERIFY(index >= 0);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1 /* Center */));
    QQuickItem *entry = nullptr;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *from) {
        for (QQuickItem *i : from->childItems()) {
            if (i->inherits("QQuickItemDelegate") && i->isVisible() && i->property("text").toString() == entryText)
                entry = i;
            walk(i);
        }
    };
    QTRY_VERIFY((walk(list), entry != nullptr));
    run.tap(entry);
    QTRY_VERIFY(!popup->property("visible").toBool());
}
