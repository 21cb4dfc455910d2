#include "MenuCommands.h"

#include "core/Module1.h"
#include "core/Vellora1.h"
#include "display/DrawerWindow.h"
#include "printboard/PrintBoardWindow.h"
#include "printboard/WASTEclass.h"

namespace MenuCommands {

void HideVellora(Vellora1& main) {
    if (Module1::DrawerWindowVisible) {
        if (DrawerWindow* drawer = DrawerWindow::existing())
            drawer->hide();
        Module1::DrawerWindowVisible = false;
        Module1::DisplayDrawWindow = true;
        Module1::VelloraVisible = false;
        Module1::DisplayLastVisible = QStringLiteral("DrawerWindow");
    } else if (Module1::VelloraVisible) {
        main.hide();
        Module1::VelloraVisible = false;
        Module1::DisplayVelloraWindow = true;
        Module1::DisplayLastVisible = QStringLiteral("Vellora1");
    }
}

void ShowVellora(Vellora1& main) {
    if (Module1::DisplayVelloraWindow) {
        main.show();
        Module1::VelloraVisible = true;
    } else if (Module1::DisplayDrawWindow ||
               Module1::DisplayLastVisible == QLatin1String("DrawerWindow")) {
        DrawerWindow::instance().show();
        Module1::DrawerWindowVisible = true;
    }
}

WASTEclass* printBoardField() {
    PrintBoardWindow* board = PrintBoardWindow::existing();
    return board && Module1::PrintBoardMenuItems == 1 ? board->PrintBoardEditField1 : nullptr;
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
