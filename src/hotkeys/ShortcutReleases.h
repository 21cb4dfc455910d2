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

// What the display/hide shortcut does, from the windows' own visibility and the display shown
// last.
enum class DisplayStep { HideMain, HideDrawer, ShowMain, ShowDrawer, Nothing };
DisplayStep displayStep(bool mainVisible, bool drawerVisible, const QString& lastVisible);

// The message shown when a shortcut is used while the shortcuts preference is off.
extern const QString kShortcutsOff;

} // namespace ShortcutReleases
