#pragma once

class Commands;
class PrintBoardWindow;

// The Edit commands' state follows the open PrintBoard: enabled for what its text allows now,
// Undo and Redo named for what they would take back. Closed, only Find is offered.
namespace BoardEditCommands {

// Sets the Edit commands for board, or for no open board when board is nullptr or hidden.
void refresh(Commands& commands, const PrintBoardWindow* board);

// Keeps the Edit commands following board while it lives: its text, selection, undo history,
// where Find Next goes on from, and the Clipboard's content.
void follow(Commands& commands, PrintBoardWindow& board);

} // namespace BoardEditCommands
