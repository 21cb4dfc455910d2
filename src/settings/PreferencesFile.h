#pragma once

#include "core/Preferences.h"

// The preferences in their settings files, each in the same file and the same bytes as always.
namespace PreferencesFile {

// Returns the preferences the files hold. A file that is missing, unreadable or holds anything
// else gives that preference's default: the display unset, the wide Drawer, No Stamp, no
// letter; the shortcuts off when their file is missing and on (as shipped) when it is damaged.
Preferences read();

// Writes the display (when one is chosen), the drag-and-drop, the shortcuts and the narrow-Drawer
// preferences, as the Preferences window leaves them when it closes.
void write(const Preferences& preferences);

// The files' own spelling of the drag-and-drop preference.
QString dropValue(DropAction action);

} // namespace PreferencesFile
