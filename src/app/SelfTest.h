#pragma once

class Allodra;
class QQmlApplicationEngine;

// Loads the main window, visits every screen, tab and home-view state, each once the previous
// slide has ended, and prints what it reached. Fails on a screen that did not open within its
// time-out, and when QML reported any warning (a broken binding, a missing property, a type error).
namespace SelfTest {

int run(QQmlApplicationEngine &engine, Allodra &app);

} // namespace SelfTest
