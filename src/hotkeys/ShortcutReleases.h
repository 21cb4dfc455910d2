#pragma once

#include <QString>

// What each system-wide shortcut does when the user lets go of it. The shortcuts are always
// registered; the shortcuts preference is asked only here, at the release.
namespace ShortcutReleases {

// Print the selection of the application in front, as the drag-and-drop preference prints.
void printReleased();
// Display or hide Vellora.
void displayReleased();
// Save the Clipboard to the closed PrintBoard.
void saveReleased();

// The message shown when a shortcut is used while the shortcuts preference is off.
extern const QString kShortcutsOff;

} // namespace ShortcutReleases
