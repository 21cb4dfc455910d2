#pragma once

class PrintBoardWindow;

// The PrintBoard's "Print" and "Print Selection" buttons.
namespace PrintBoardPrinting {

// Connects the buttons of a new PrintBoard window.
void install(PrintBoardWindow& board);

// "Print": the whole board; with the Ctrl key held, the page setup first.
void printBoard(PrintBoardWindow& board);

// Ctrl with "Print": the page setup, then a print of the whole board; a cancelled page setup
// still prints.
void printWithPageSetup(PrintBoardWindow& board);

// "Print Selection": the selection only, through the hidden field. The user's Clipboard is not
// used at all, so it stays as it was in all its formats.
void printSelection(PrintBoardWindow& board);

inline const char* const kSelectFirst =
    "Please select some text or an image in the PrintBoard before using this feature.";

} // namespace PrintBoardPrinting
