#include "PrintBoardDrop.h"

#include "AddNoteWindowDragAndDropSave.h"
#include "DragItem.h"
#include "DropSteps.h"
#include "DropTarget.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/NoteField.h"
#include "core/SingletonWindow.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/PrintBoardWindow.h"
#include "printjob/ClipboardSteps.h"
#include "printjob/Stamp.h"

namespace PrintBoardDrop {

namespace {

using namespace DropSteps;

const QString kCantFind = QStringLiteral(
    "Vellora can't find the PrintBoard.  Please try again to save something to the PrintBoard via "
    "drag-and-drop, or you can open the PrintBoard using an \"Open PrintBoard\" button and then "
    "add your data directly to the PrintBoard.");
const QString kNotSaved =
    QStringLiteral("what you dropped was not added and the PrintBoard is as it was.");

// The page address of a browser drop, in the stamp field.
void addressFetch(const DragItem& item, WASTEfield& stamp) {
    if (!isBrowser(item.creator))
        return;
    stamp.SetText(QString());
    runAddressScriptFor(item);
    Stamp::appendClipboardText(stamp);
}

void reopen(Target target, const QWidget& palette) {
    if (!Module1::PrintBoardWindowReopen)
        return;
    PrintBoardWindow& board = PrintBoardWindow::instance();
    if (target == Target::OpenPrintBoardButton) {
        const QSize screen = desktop().screenSize();
        int top = palette.geometry().y() + 330;
        if (screen.height() - 340 < top)
            top = screen.height() - 340;
        board.setGeometry(screen.width() - 350, top, board.width(), board.height());
    }
    board.show();
}

void showNoteWindow(const JobFields& fields) {
    desktop().BringProcessFront();
    AddNoteWindowDragAndDropSave& note = AddNoteWindowDragAndDropSave::instance();
    note.showForDrop(fields);
}

} // namespace

bool appendStagedEntry(const JobFields& fields) {
    Desktop& d = desktop();
    WASTEfield& entry = fields.print;
    const auto pasteEntry = [&entry](WASTEfield& board) {
        entry.SetSelection(0, entry.GetTextLength());
        entry.Copy();
        board.Paste();
    };
    if (PrintBoardFile::appendEntry(fields.boardBuffer, pasteEntry) == PrintBoardFile::Saved::Done)
        return true;
    d.beep();
    d.BringProcessFront();
    d.showMessage(PrintBoardFile::notSavedMessage(kNotSaved));
    return false;
}

Staging decide(const QString& preference, bool picture, bool text) {
    if (!picture && !text)
        return Staging::Nothing;
    if (preference == QLatin1String("With Note"))
        return picture ? Staging::PictureForNote : Staging::TextForNote;
    if (preference == QLatin1String("No Stamp"))
        return picture ? Staging::PictureAsItIs : Staging::TextAsItIs;
    if (preference == QLatin1String("With Stamp"))
        return picture ? Staging::StampedPicture : Staging::StampedText;
    return Staging::Nothing;
}

namespace {

QString stampLine(const DragItem& item) {
    return Stamp::boardStampLine(item.moment);
}

// Closes an open PrintBoard for the drop; false when it stays open, having unsaved changes
// that nothing may be added over.
bool closeOpenBoard() {
    if (!Module1::PrintBoardVisible)
        return true;
    Module1::DragNDropSaveFlag = true;
    Module1::PrintBoardWindowReopen = true;
    if (PrintBoardWindow* board = PrintBoardWindow::existing())
        board->close();
    if (PrintBoardWindow::existing()) {
        Module1::DragNDropSaveFlag = false;
        return false;
    }
    return true;
}

// Stages the material in the print field and the page address in the stamp field, and leaves
// the rest to the note window.
void holdForNote(const DragItem& item, bool picture, const JobFields& fields) {
    WASTEfield& entry = fields.print;
    WASTEfield& stamp = fields.stamp;
    if (picture) {
        putOnClipboard(item, fields.pictureHolder);
        entry.Paste();
    } else {
        Module1::DragAndDropFlag = QStringLiteral("Text");
        putOnClipboard(item, fields.pictureHolder);
        ClipboardSteps::styleReset(entry);
        entry.SetSelection(0, 0);
        entry.SetText(QString());
        stamp.SetText(QString());
        entry.Paste();
    }
    addressFetch(item, stamp);
    stamp.SetText(isBrowser(item.creator)
                      ? QStringLiteral("\r\r") + stamp.Text() + QStringLiteral("\r\r")
                      : QStringLiteral("\r\r"));
    if (picture)
        Module1::DragAndDropFlag = QStringLiteral("Image");
    showNoteWindow(fields);
}

void stagePictureAsItIs(const DragItem& item, const JobFields& fields) {
    putOnClipboard(item, fields.pictureHolder);
    fields.print.SetText(QStringLiteral("\r\r"));
    fields.print.Paste();
}

void stageTextAsItIs(const DragItem& item, const JobFields& fields) {
    WASTEfield& entry = fields.print;
    putOnClipboard(item, fields.pictureHolder);
    ClipboardSteps::styleReset(entry);
    entry.SetText(QString());
    entry.Paste();
    entry.SetText(entry.Text() + QStringLiteral("\r\r"));
    desktop().BringProcessFront();
}

void stageStampedPicture(const DragItem& item, const JobFields& fields) {
    WASTEfield& entry = fields.print;
    WASTEfield& stamp = fields.stamp;
    putOnClipboard(item, fields.pictureHolder);
    entry.Paste();
    addressFetch(item, stamp);
    stamp.SetText(QStringLiteral("\r\r") +
                  (isBrowser(item.creator) ? stamp.Text() + QStringLiteral("\r\r") : QString()) +
                  stampLine(item));
    stamp.SetSelection(0, stamp.GetTextLength());
    stamp.Copy();
    entry.SetSelection(entry.GetTextLength(), entry.GetTextLength());
    entry.Paste();
    desktop().BringProcessFront();
}

void stageStampedText(const DragItem& item, const JobFields& fields) {
    WASTEfield& entry = fields.print;
    WASTEfield& stamp = fields.stamp;
    ClipboardSteps::styleReset(entry);
    entry.SetText(QString());
    putOnClipboard(item, fields.pictureHolder);
    stamp.SetText(QString());
    entry.Paste();
    addressFetch(item, stamp);
    entry.SetText(entry.Text() +
                  (isBrowser(item.creator) ? QStringLiteral("\r\r") + stamp.Text() : QString()) +
                  QStringLiteral("\r\r") + stampLine(item));
    desktop().BringProcessFront();
}

// Adds the staged entry to the board file, gives back what the job borrowed and opens a board
// closed for the drop again.
void addStagedEntry(bool picture, bool stamped, Target target, const JobFields& fields,
                    const QWidget& palette) {
    Desktop& d = desktop();
    WASTEfield& entry = fields.print;
    if (!PrintBoardFile::exists()) {
        d.beep();
        d.BringProcessFront();
        d.showMessage(kCantFind);
        ClipboardSteps::restoreSavedClipboard();
        entry.SetText(QString());
        if (picture)
            emptyPictureHolder(fields.pictureHolder);
        if (stamped)
            fields.stamp.SetText(QString());
        if (!picture)
            d.SetProcessWithCreatorFront(Module1::FrontMostApp);
        return;
    }
    appendStagedEntry(fields);
    if (!picture)
        ClipboardSteps::styleReset(entry);
    entry.SetText(QString());
    if (picture)
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
    ClipboardSteps::restoreSavedClipboard();
    if (picture)
        emptyPictureHolder(fields.pictureHolder);
    if (stamped)
        fields.stamp.SetText(QString());
    reopen(target, palette);
    if (!picture)
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
}

} // namespace

void handle(const DragItem& item, Target target, const JobFields& fields, const QWidget& palette) {
    if (!DropSteps::begin(item))
        return;
    if (!closeOpenBoard())
        return;
    if (!ClipboardSteps::saveUsersClipboard(ClipboardSteps::WhileBorrowed::AsItIs)) {
        Module1::DragNDropSaveFlag = false;
        reopen(target, palette);
        return;
    }
    fields.print.SetText(QString());
    fields.stamp.SetText(QString());
    if (target == Target::Drawer && Module1::PreferrenceWindowIsVisible)
        closePreferences();

    const Staging staging = decide(Module1::DragAndDropPrintPref, item.hasPicture(), item.hasText);
    switch (staging) {
    case Staging::Nothing:
        ClipboardSteps::restoreSavedClipboard();
        return;
    case Staging::PictureForNote:
    case Staging::TextForNote:
        holdForNote(item, staging == Staging::PictureForNote, fields);
        return;
    case Staging::PictureAsItIs:
        stagePictureAsItIs(item, fields);
        break;
    case Staging::TextAsItIs:
        stageTextAsItIs(item, fields);
        break;
    case Staging::StampedPicture:
        stageStampedPicture(item, fields);
        break;
    case Staging::StampedText:
        stageStampedText(item, fields);
        break;
    }
    const bool stamped = staging == Staging::StampedPicture || staging == Staging::StampedText;
    addStagedEntry(item.hasPicture(), stamped, target, fields, palette);
}

void install(Vellora1& w) {
    DropTarget::install(w.PushButton1, [fields = w.jobFields(), &w](const DragItem& item) {
        handle(item, Target::OpenPrintBoardButton, fields, w);
    });
}

} // namespace PrintBoardDrop
