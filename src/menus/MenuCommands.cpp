#include "MenuCommands.h"

#include "printboard/PrintBoardWindow.h"
#include "printboard/WASTEclass.h"

namespace MenuCommands {

WASTEclass* printBoardField() {
    PrintBoardWindow* board = PrintBoardWindow::existing();
    return board && board->isVisible() ? board->PrintBoardEditField1 : nullptr;
}

namespace {

// Runs one command of the field on the open PrintBoard's text; nothing when it is closed.
template <class Field> void onBoard(void (Field::*command)()) {
    if (WASTEclass* field = printBoardField())
        (field->*command)();
}

} // namespace

void EditUndo() {
    onBoard(&WASTEclass::EditUndo);
}

void EditRedo() {
    onBoard(&WASTEclass::EditRedo);
}

void EditCut() {
    onBoard(&WASTEclass::EditCut);
}

void EditCopy() {
    onBoard(&WASTEclass::EditCopy);
}

void EditPaste() {
    onBoard(&WASTEclass::EditPaste);
}

void EditSelectAll() {
    onBoard(&WASTEclass::EditSelectAll);
}

void EditFind() {
    PrintBoardWindow& board = PrintBoardWindow::instance();
    board.show();
    board.activateWindow();
    board.EditFind();
}

void EditFindNext() {
    if (PrintBoardWindow* board = PrintBoardWindow::existing())
        board->FindNext();
}

} // namespace MenuCommands
