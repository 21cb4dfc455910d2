#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class Vellora1;

// What the main window's Open brings back from the settings files: the display Vellora starts
// in, the preferences the hidden Preferences window shows, and the palette's place.
namespace StartupDisplay {

enum class Mode { DesktopPrinter, Drawer, FullDisplay, Unset };

// Returns the display the "Vellora Display Preference" file asks for.
Mode chosen();

// Returns where the main window goes: at its saved place with the left edge kept on the
// screen, or by the default rule without one. The top edge is never corrected.
QPoint placement(std::optional<QPoint> saved, QSize screen, bool desktopPrinter);

// Brings the application into its saved state and shows the chosen display; the Preferences
// window must exist (hidden) already.
void open(Vellora1& main);

} // namespace StartupDisplay
