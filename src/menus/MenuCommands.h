#pragma once

class BoardEditor;

// The application-wide handlers of the Edit items: they act on the PrintBoard's text while the
// PrintBoard is open.
namespace MenuCommands {

// Returns the PrintBoard's field while the PrintBoard is open, or nullptr.
BoardEditor* printBoardField();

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
