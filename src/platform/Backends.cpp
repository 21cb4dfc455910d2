/*
 * Chooses the desktop and hot-key backends from Qt's platform name. X11 is tried when Qt runs on
 * xcb, then Wayland when it runs on Wayland. The generic backends are used when neither platform
 * applies or the native backend cannot be created.
 */
#include "Backends.h"

#include "Desktop.h"
#include "HotKeys.h"
#include "generic/GenericDesktop.h"
#include "generic/GenericHotKeys.h"
#include "wayland/WaylandDesktop.h"
#include "wayland/WaylandHotKeys.h"
#include "x11/X11Desktop.h"
#include "x11/X11HotKeys.h"

#include <QGuiApplication>

namespace {
bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
bool onWayland() {
    // A prefix match, so Qt's Wayland variants such as wayland-egl count as Wayland too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

std::unique_ptr<Desktop> desktopForPlatform() {
    if (onX11()) {
        if (auto x11 = X11Desktop::create())
            return x11;
    }
    if (onWayland()) {
        QString why;
        if (auto wayland = WaylandDesktop::create(&why))
            return wayland;
        // An X11 display that fails to open falls through to the generic desktop silently; only a
        // silent Wayland compositor is reported.
        qWarning("Vellora: the Wayland compositor did not answer: %s", qPrintable(why));
    }
    // Never the simulated desktop: its messages and prints go nowhere a user could see them.
    return std::make_unique<GenericDesktop>();
}

std::unique_ptr<HotKeys> hotKeysForPlatform() {
    if (onX11()) {
        if (auto x11 = X11HotKeys::create())
            return x11;
    }
    // sway's bindings run this very program again with --press.
    if (onWayland())
        return WaylandHotKeys::create(QCoreApplication::applicationFilePath());
    // Reached on X11 when X11HotKeys::create fails, and on every platform that is neither xcb nor
    // Wayland.
    return std::make_unique<GenericHotKeys>();
}

QString x11DisplayProblem(const QByteArray& displayName) {
    return X11Desktop::connectionProblem(displayName);
}
