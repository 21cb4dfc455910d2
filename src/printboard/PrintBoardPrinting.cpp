#include "PrintBoardPrinting.h"

#include "PrintBoardWindow.h"
#include "WASTEclass.h"
#include "platform/Desktop.h"

#include <QMimeData>
#include <memory>

namespace {

void showAgain(PrintBoardWindow& board) {
    board.show();
    board.raise();
}

void reportError(const char* what, int code) {
    desktop().showMessage(QString::fromLatin1(what) + QString::number(code));
}

} // namespace

namespace PrintBoardPrinting {

void install(PrintBoardWindow& board) {
    QObject::connect(board.PrintPrintBoardButton, &QPushButton::clicked, &board,
                     [&board] { printBoard(board); });
    QObject::connect(board.PrintSelectionPushButton, &QPushButton::clicked, &board,
                     [&board] { printSelection(board); });
}

void printBoard(PrintBoardWindow& board) {
    if (desktop().commandKeyDown()) {
        Module1::PrintPrintBoardWithPageSetUp();
        return;
    }
    board.finishLoading();
    const int code = board.PrintBoardEditField1->Print();
    if (PrintCode::isError(code))
        reportError("Printing Error: ", code);
    showAgain(board);
}

void printSelection(PrintBoardWindow& board) {
    Desktop& d = desktop();
    WASTEclass& field = *board.PrintBoardEditField1;
    if (field.SelStart() >= field.SelEnd()) {
        d.beep();
        d.activateSelf();
        d.showMessage(QString::fromLatin1(kSelectFirst));
        return;
    }
    // Straight from the board to the hidden field, with the formats a copy would put on the
    // Clipboard: the user's Clipboard never has to be borrowed.
    WASTEfield& copy = *board.PrintBoardWASTEfield2;
    copy.SetText(QString());
    const std::unique_ptr<QMimeData> selection(field.mimeForSelection());
    copy.PasteFrom(*selection);
    d.activateSelf();
    const int code = copy.Print();
    if (PrintCode::isError(code)) {
        d.beep();
        reportError("Printing Error: ", code);
        copy.SetText(QString());
    }
}

} // namespace PrintBoardPrinting

void Module1::PrintPrintBoardWithPageSetUp() {
    PrintBoardWindow& board = PrintBoardWindow::instance();
    board.finishLoading();
    WASTEclass& field = *board.PrintBoardEditField1;
    int code = field.PageSetup();
    if (PrintCode::isError(code)) {
        reportError("Page Setup Error: ", code);
        return;
    }
    code = field.Print();
    if (PrintCode::isError(code)) {
        reportError("Printing Error: ", code);
        return;
    }
    showAgain(board);
}
