#pragma once

class Vellora1;
class WASTEclass;

// The application-wide handlers of the File and Edit items. Hide and Show go by the display
// flags of Module1; the Edit commands act on the PrintBoard's text while the PrintBoard is open.
namespace MenuCommands {

// Hides the Drawer or the main window, whichever shows, remembering it for ShowVellora.
void HideVellora(Vellora1& main);
// Shows the display that HideVellora hid.
void ShowVellora(Vellora1& main);

// Returns the PrintBoard's field while the PrintBoard is open, or nullptr.
WASTEclass* printBoardField();

void EditUndo();
void EditRedo();
void EditCut();
void EditCopy();
void EditPaste();
void EditSelectAll();
// Opens the PrintBoard when it is not open and the Find window beside it.
void EditFind();
// The next hit of the PrintBoard's last search.
void EditFindNext();

} // namespace MenuCommands
