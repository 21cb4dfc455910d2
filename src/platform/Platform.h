#pragma once

// Brings up the platform layer once QApplication exists: the desktop for this platform, the
// substitutes for the old desktop's font names, and the application-wide help-tag switch.
class QWidget;

namespace Platform {

void initialize();

// Declares window a utility window (a palette) to the window manager without making it a
// Qt::Tool, which X11 would declare transient for an unmapped window. Creates its native window.
void makeUtilityWindow(QWidget& window);

// Declares window a dock, a window that belongs at a screen edge: window managers neither
// frame it nor pull it back onto the screen. Creates its native window.
void makeDockWindow(QWidget& window);

// Returns whether help tags (tool tips) are shown.
bool helpTagsShown();

// Shows or hides every help tag of the application; returns 0, or the error number of a switch
// made to fail (then nothing changes).
int setHelpTagsShown(bool shown);

// Makes every following switch fail with error, or succeed again with 0 (tests).
void setHelpTagSwitchFails(int error);

} // namespace Platform
