#pragma once

#include "core/Preferences.h"

#include <QString>

// A drop on "Open PrintBoard" (or on the Drawer with the Option key held) adds the material to
// the PrintBoard file, closing an open PrintBoard first and opening it again afterwards. Drops
// carries it out (PrintBoardDrop.cpp).
namespace PrintBoardDrop {

// How a drop is staged for the board: for the note window, as it is, or with the time-date
// stamp, each for a picture or text; Nothing for an item with neither.
enum class Staging {
    Nothing,
    PictureForNote,
    TextForNote,
    PictureAsItIs,
    TextAsItIs,
    StampedPicture,
    StampedText
};

Staging decide(DropAction preference, bool picture, bool text);

} // namespace PrintBoardDrop
