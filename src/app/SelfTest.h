#pragma once

class Allodra;
class QQmlApplicationEngine;

// Loads the main window, visits every screen, tab and home-view state, and fails when QML
// reported any warning (a broken binding, a missing property, a type error).
namespace SelfTest {

int run(QQmlApplicationEngine &engine, Allodra &app);

} // namespace SelfTest
