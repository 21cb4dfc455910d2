#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class Desktop;
class HotKeys;

// The one place that knows the desktop backends. The interfaces ask it for the platform Qt runs
// on; tests install the simulated backends themselves instead.

// Returns the X11 desktop when Qt runs on xcb and the display opens, the Wayland one when Qt runs
// on Wayland and the compositor answers, else the generic one.
std::unique_ptr<Desktop> desktopForPlatform();

// Returns the X11 hot keys when Qt runs on xcb, the Wayland ones (through the desktop's shortcut
// service) on Wayland, else hot keys that refuse every registration.
std::unique_ptr<HotKeys> hotKeysForPlatform();

// Returns why Qt's X11 platform could not open the display of that name (empty: $DISPLAY), or
// an empty text when it can. Needs no QApplication: it is asked before one exists.
QString x11DisplayProblem(const QByteArray& displayName);
