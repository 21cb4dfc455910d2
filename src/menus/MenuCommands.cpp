/*
 * Forwards each Edit item to the PrintBoard's editor field, but only while the PrintBoard window
 * exists and is visible. Find is the one handler that brings the board up itself, and Find Next
 * acts on a board that exists even when it is hidden.
 */
#include "MenuCommands.h"

#include "printboard/BoardEditor.h"
#include "printboard/PrintBoardWindow.h"

namespace MenuCommands {

BoardEditor* printBoardField() {
    PrintBoardWindow* board = PrintBoardWindow::existing();
    // A board that exists but is hidden counts as closed, so Undo through Select All then do
    // nothing.
    return board && board->isVisible() ? board->BoardEditorField : nullptr;
}

namespace {

// Runs one command of the field on the open PrintBoard's text; nothing when it is closed.
template <class Field> void onBoard(void (Field::*command)()) {
    if (BoardEditor* field = printBoardField())
        (field->*command)();
}

} // namespace

void EditUndo() {
    onBoard(&BoardEditor::EditUndo);
}

void EditRedo() {
    onBoard(&BoardEditor::EditRedo);
}

void EditCut() {
    onBoard(&BoardEditor::EditCut);
}

void EditCopy() {
    onBoard(&BoardEditor::EditCopy);
}

void EditPaste() {
    onBoard(&BoardEditor::EditPaste);
}

void EditSelectAll() {
    onBoard(&BoardEditor::EditSelectAll);
}

void EditFind() {
    // Uses instance() rather than existing(), and shows and activates the board before its Find.
    PrintBoardWindow& board = PrintBoardWindow::instance();
    board.show();
    board.activateWindow();
    board.EditFind();
}

void EditFindNext() {
    // Unlike the other items, this one runs whether or not the board is visible.
    if (PrintBoardWindow* board = PrintBoardWindow::existing())
        board->FindNext();
}

} // namespace MenuCommands
