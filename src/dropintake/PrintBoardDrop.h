#pragma once

#include <QString>

struct DragItem;
struct JobFields;
class QWidget;
class Vellora1;

// A drop on "Open PrintBoard" (or on the Drawer with the Option key held) adds the material to
// the PrintBoard file, closing an open PrintBoard first and opening it again afterwards.
namespace PrintBoardDrop {

enum class Target { OpenPrintBoardButton, Drawer };

// How a drop is staged for the board: for the note window, as it is, or with the time-date
// stamp, each for a picture or text; Nothing for an item with neither or an unknown preference.
enum class Staging {
    Nothing,
    PictureForNote,
    TextForNote,
    PictureAsItIs,
    TextAsItIs,
    StampedPicture,
    StampedText
};

Staging decide(const QString& preference, bool picture, bool text);

// A PrintBoard closed for the drop opens again beside the palette, a drop on its button
// below it.
void handle(const DragItem& item, Target target, const JobFields& fields, const QWidget& palette);

// Appends the entry staged in the print field to the PrintBoard file through the PrintBoard
// buffer field, the insertion point at the end. Returns false (and tells the user) when the
// file could not be written; the old file is then whole.
bool appendStagedEntry(const JobFields& fields);

// Makes the main window's "Open PrintBoard" button a drop target.
void install(Vellora1& window);

} // namespace PrintBoardDrop
