#pragma once

#include "platform/Desktop.h"

#include <QString>

// Returns the message shown once at start-up about what cannot work on this platform and
// session type, or an empty text when everything works (an X11 session, a Wayland compositor
// that offers every step). On Wayland it names the compositor and says what works there and
// what does not, from the desktop's abilities and the service that lends the shortcuts (empty:
// none).
QString desktopLimits(const QString& platform, const QString& sessionType,
                      const DesktopAbilities& abilities = {}, const QString& shortcuts = {});

// The same, told whatever is missing: for the log at every start on Wayland.
QString waylandAbilities(const DesktopAbilities& abilities, const QString& shortcuts);
