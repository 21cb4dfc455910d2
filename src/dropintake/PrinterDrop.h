#pragma once

#include "core/Preferences.h"

#include <QString>

// A drop on a printer target (the printer icon, or the Drawer) is printed at once, with or
// without the time-date stamp, or held for a note, as the drag-and-drop preference says.
// Drops carries it out (PrinterDrop.cpp).
namespace PrinterDrop {

enum class Target { PrinterIcon, Drawer };

// What a drop leads to: the PrintBoard (a drop on the Drawer with the Option key held), nothing
// (an item with neither picture nor text), a print as it is or with the time-date stamp, or the
// note window.
enum class Action {
    ToPrintBoard,
    Nothing,
    PrintAsItIs,
    PrintStampedPicture,
    PrintStampedText,
    HoldForNote
};

Action decide(Target target, bool optionDown, DropAction preference, bool picture, bool text);

} // namespace PrinterDrop
