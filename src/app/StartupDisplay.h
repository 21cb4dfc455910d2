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

// Room kept above the palette for the window manager's title bar.
constexpr int kTitleRoom = 24;

// Returns where the main window goes: at its saved place moved so that the whole palette is on
// the screen with its title bar, or by the default rule without one.
QPoint placement(std::optional<QPoint> saved, QSize screen, bool desktopPrinter);

// Brings the application into its saved state and shows the chosen display; the Preferences
// window must exist (hidden) already.
void open(Vellora1& main);

} // namespace StartupDisplay
