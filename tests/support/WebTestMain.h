#pragma once

#include "platform/WebViewSupport.h"

#include <QGuiApplication>
#include <QTest>

// QTEST_MAIN for tests with a web page view: as the app does, the web view is prepared before
// the application object exists, where the platform allows it.
#define ALLODRA_WEB_TEST_MAIN(TestObject)                                                                                        \
    int main(int argc, char *argv[])                                                                                             \
    {                                                                                                                            \
        WebViewSupport::prepare();                                                                                               \
        QGuiApplication application(argc, argv);                                                                                 \
        TestObject test;                                                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                                  \
    }
