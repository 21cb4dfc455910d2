#pragma once

#include <QString>

struct DragItem;
struct JobFields;
class QWidget;
class Vellora1;

// A drop on a printer target (the printer icon, or the Drawer) is printed at once, with or
// without the time-date stamp, or held for a note, as the drag-and-drop preference says.
namespace PrinterDrop {

enum class Target { PrinterIcon, Drawer };

// What a drop leads to: the PrintBoard (a drop on the Drawer with the Option key held), nothing
// (an item with neither picture nor text, or an unknown preference), a print as it is or with
// the time-date stamp, or the note window.
enum class Action {
    ToPrintBoard,
    Nothing,
    PrintAsItIs,
    PrintStampedPicture,
    PrintStampedText,
    HoldForNote
};

Action decide(Target target, bool optionDown, const QString& preference, bool picture, bool text);

// The palette places a PrintBoard a drop on the Drawer closed and opens again.
void handle(const DragItem& item, Target target, const JobFields& fields, const QWidget& palette);

// Makes the main window's printer icon a drop target.
void install(Vellora1& window);

} // namespace PrinterDrop
