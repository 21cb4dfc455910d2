#pragma once

#include <QCoreApplication>

// The event loop the Wayland layer's writers and D-Bus signals run on, made once for the test
// program.
inline QCoreApplication& testApplication() {
    static int argc = 1;
    static char name[] = "wayland_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}
