#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class Session;
class MainPalette;

// The display Vellora starts in, from the preferences, and the palette's place.
namespace StartupDisplay {

// Room kept above the palette for the window manager's title bar.
constexpr int kTitleRoom = 24;

// Returns where the main window goes: at its saved place moved so that the whole palette is on
// the screen with its title bar, or by the default rule without one.
QPoint placement(std::optional<QPoint> saved, QSize screen, bool desktopPrinter);

// Shows the display the preferences start in, with the palette at its saved place.
void open(MainPalette& main, Session& session);

} // namespace StartupDisplay
