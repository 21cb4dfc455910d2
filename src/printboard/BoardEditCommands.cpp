/*
 * Sets the enabled state and the Undo and Redo labels of the shared Edit commands from the
 * PrintBoard's editor field, and repeats that whenever something it reads may change. refresh
 * disables everything but Find and then enables from the field's state. follow routes the field,
 * board and Clipboard signals into refresh through QPointers, so the Commands or the board may be
 * destroyed first.
 */
#include "BoardEditCommands.h"

#include "BoardEditor.h"
#include "PrintBoardWindow.h"
#include "core/Commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace BoardEditCommands {

void refresh(Commands& c, const PrintBoardWindow* board) {
    for (QAction* a : {c.undo, c.redo, c.cut, c.copy, c.paste, c.selectAll, c.findNext})
        a->setEnabled(false);
    c.find->setEnabled(true);
    // A missing or hidden board counts as no board.
    const BoardEditor* field = board && board->isVisible() ? board->BoardEditorField : nullptr;
    // The field takes editing commands while it is enabled and not read-only.
    if (!field || !field->isEnabled() || field->ReadOnly())
        return;
    c.undo->setText(field->getundostring());
    // Stays disabled exactly when the field's label is "Can't Undo".
    c.undo->setEnabled(c.undo->text() != QLatin1String("Can't Undo"));
    c.redo->setText(field->getredostring());
    c.redo->setEnabled(c.redo->text() != QLatin1String("Can't Redo"));
    // An empty selection, where start equals end, leaves Cut and Copy disabled.
    const bool selection = field->SelStart() < field->SelEnd();
    c.cut->setEnabled(selection);
    c.copy->setEnabled(selection);
    c.paste->setEnabled(field->CanPaste());
    // Empty text keeps Select All and Find Next disabled.
    if (field->GetTextLength() > 0) {
        c.selectAll->setEnabled(true);
        c.findNext->setEnabled(board->FindNextEnabled());
    }
}

void follow(Commands& commands, PrintBoardWindow& board) {
    // Either may go first: a new run makes new commands while an old board still closes.
    QPointer<PrintBoardWindow> watched(&board);
    QPointer<Commands> target(&commands);
    const auto update = [target, watched] {
        if (target)
            refresh(*target, watched.data());
    };
    BoardEditor* field = board.BoardEditorField;
    QObject::connect(field, &StyledTextField::TextChange, &board, update);
    QObject::connect(field, &StyledTextField::SelChange, &board, update);
    QObject::connect(field, &QTextEdit::undoAvailable, &board, update);
    QObject::connect(field, &QTextEdit::redoAvailable, &board, update);
    QObject::connect(&board, &PrintBoardWindow::findPlaceChanged, &board, update);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &board, update);
    // Gone with the window: only Find is left.
    QObject::connect(&board, &QObject::destroyed, &commands,
                     [target] { refresh(*target, nullptr); });
}

} // namespace BoardEditCommands
