#pragma once

#include <QString>

#include <optional>

// The command line of the app, read before any GUI exists so that --help, --version and
// wrong arguments need no display.
struct AppArguments
{
    QString settingsFile; // empty: the defaults
    QString dataDir;      // empty: the platform's application data folder
    QString screenshot;
    int screenshotAfterMs = 6000;
    bool selfTest = false;
    std::optional<double> textScale; // none: the system's

    // -1 to go on; otherwise the exit code, after printing help, version or the error.
    static int read(int argc, char *argv[], AppArguments *out);
};

// Qt warns at start when XDG_RUNTIME_DIR is missing; give it a private (0700) folder of ours.
void ensureRuntimeDir();
