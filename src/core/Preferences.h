#pragma once

#include <QString>

// The display Vellora starts in.
enum class DisplayMode { Unset, FullDisplay, DesktopPrinter, Drawer };

// What a drop on a printer target adds, and how the printing shortcut prints.
enum class DropAction { NoStamp, WithStamp, WithNote };

// The user's preferences, typed: start-up reads them from the settings files (settings/), the
// Preferences and shortcut windows edit them, and the parts that depend on them read them here.
struct Preferences {
    DisplayMode startIn = DisplayMode::Unset;
    bool drawerOpensNarrow = false;
    bool shortcutsEnabled = false;
    DropAction dropAction = DropAction::NoStamp;
    // The letters of the system-wide shortcuts, "a" to "z" or empty for none.
    QString printShortcut;
    QString showHideShortcut;
    QString saveShortcut;
};
