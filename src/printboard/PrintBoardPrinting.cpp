/*
 * Connects the PrintBoard window's Print and Print Selection buttons and carries out the prints.
 * Whole-board prints first call finishLoading, so text still arriving is printed too. A print of
 * the selection copies the selected material into a new job document and prints that with the
 * window's selection page setup. Errors are shown as a message carrying the returned code.
 */
#include "PrintBoardPrinting.h"

#include "BoardEditor.h"
#include "PrintBoardWindow.h"
#include "platform/Desktop.h"
#include "platform/Material.h"
#include "platform/SafeTextDocument.h"
#include "printjob/JobContext.h"

#include <QMimeData>
#include <QTextCursor>
#include <memory>

namespace {

// Called after whole-board prints only; printSelection never calls it.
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
    // The board is the connection's context object, so the connections end when the board is
    // destroyed. That keeps the captured reference from outliving the board.
    QObject::connect(board.PrintPrintBoardButton, &QPushButton::clicked, &board,
                     [&board] { printBoard(board); });
    QObject::connect(board.PrintSelectionPushButton, &QPushButton::clicked, &board,
                     [&board] { printSelection(board); });
}

void printBoard(PrintBoardWindow& board) {
    // Holding the Command key diverts to the page setup path, which then prints on its own.
    if (desktop().commandKeyDown()) {
        printWithPageSetup(board);
        return;
    }
    board.finishLoading();
    const int code = board.BoardEditorField->Print();
    // Only error codes are reported, and the board is shown again even after an error.
    if (PrintCode::isError(code))
        reportError("Printing Error: ", code);
    showAgain(board);
}

void printSelection(PrintBoardWindow& board) {
    Desktop& d = desktop();
    BoardEditor& field = *board.BoardEditorField;
    // An empty selection (start not before end) prints nothing and asks the user to select first.
    if (field.SelStart() >= field.SelEnd()) {
        d.beep();
        d.activateSelf();
        d.showMessage(QString::fromLatin1(kSelectFirst));
        return;
    }
    // Straight from the board into a document of its own, with the formats a copy would put on
    // the Clipboard: the user's Clipboard never has to be borrowed.
    std::unique_ptr<SafeTextDocument> copy = JobContext::newDocument();
    QTextCursor cursor(copy.get());
    // The unique_ptr owns the returned MIME data and frees it after the insert.
    const std::unique_ptr<QMimeData> selection(field.mimeForSelection());
    Material::insert(cursor, *selection, JobContext::initialPlainStyle());
    d.activateSelf();
    const int code = d.print(*copy, board.selectionPageSetup());
    if (PrintCode::isError(code)) {
        d.beep();
        reportError("Printing Error: ", code);
    }
}

void printWithPageSetup(PrintBoardWindow& board) {
    board.finishLoading();
    BoardEditor& field = *board.BoardEditorField;
    // A page setup error stops before printing. Any non-error code, a cancel included, goes on to
    // print.
    int code = field.PageSetup();
    if (PrintCode::isError(code)) {
        reportError("Page Setup Error: ", code);
        return;
    }
    code = field.Print();
    // Unlike printBoard, a print error here returns before the board is shown again.
    if (PrintCode::isError(code)) {
        reportError("Printing Error: ", code);
        return;
    }
    showAgain(board);
}

} // namespace PrintBoardPrinting
