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

void handle(const DragItem& item, Target target, const JobFields& fields, const QWidget& palette) {
    Desktop& d = desktop();
    if (!DropSteps::begin(item))
        return;
    if (Module1::PrintBoardVisible) {
        Module1::DragNDropSaveFlag = true;
        Module1::PrintBoardWindowReopen = true;
        if (PrintBoardWindow* board = PrintBoardWindow::existing())
            board->close();
        // A board that could not save its changes stays open; nothing is added over them.
        if (PrintBoardWindow::existing()) {
            Module1::DragNDropSaveFlag = false;
            return;
        }
    }
    if (!ClipboardSteps::saveUsersClipboard(ClipboardSteps::WhileBorrowed::AsItIs)) {
        Module1::DragNDropSaveFlag = false;
        reopen(target, palette);
        return;
    }
    WASTEfield& entry = fields.print;
    WASTEfield& stamp = fields.stamp;
    entry.SetText(QString());
    stamp.SetText(QString());
    if (target == Target::Drawer && Module1::PreferrenceWindowIsVisible) {
        if (QWidget* prefs = WindowRegistry::openWindow(QStringLiteral("PreferencesWindow")))
            prefs->close();
    }
    const QString pref = Module1::DragAndDropPrintPref;
    const bool picture = item.hasPicture();
    const bool browser = isBrowser(item.creator);
    const QString stampLine = Stamp::dateAndTime(item.moment) + QLatin1Char('\r') +
                              Stamp::PrintBoardSeparator + QStringLiteral("\r\r");

    if ((!picture && !item.hasText) ||
        (pref != QLatin1String("No Stamp") && pref != QLatin1String("With Stamp") &&
         pref != QLatin1String("With Note"))) {
        ClipboardSteps::restoreSavedClipboard();
        return;
    }
    if (pref == QLatin1String("With Note")) {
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
        stamp.SetText(browser ? QStringLiteral("\r\r") + stamp.Text() + QStringLiteral("\r\r")
                              : QStringLiteral("\r\r"));
        if (picture)
            Module1::DragAndDropFlag = QStringLiteral("Image");
        showNoteWindow(fields);
        return;
    }

    const bool stamped = pref == QLatin1String("With Stamp");
    if (!stamped && picture) {
        putOnClipboard(item, fields.pictureHolder);
        entry.SetText(QStringLiteral("\r\r"));
        entry.Paste();
    } else if (!stamped) {
        putOnClipboard(item, fields.pictureHolder);
        ClipboardSteps::styleReset(entry);
        entry.SetText(QString());
        entry.Paste();
        entry.SetText(entry.Text() + QStringLiteral("\r\r"));
        d.BringProcessFront();
    } else if (picture) {
        putOnClipboard(item, fields.pictureHolder);
        entry.Paste();
        addressFetch(item, stamp);
        stamp.SetText(QStringLiteral("\r\r") +
                      (browser ? stamp.Text() + QStringLiteral("\r\r") : QString()) + stampLine);
        stamp.SetSelection(0, stamp.GetTextLength());
        stamp.Copy();
        entry.SetSelection(entry.GetTextLength(), entry.GetTextLength());
        entry.Paste();
        d.BringProcessFront();
    } else {
        ClipboardSteps::styleReset(entry);
        entry.SetText(QString());
        putOnClipboard(item, fields.pictureHolder);
        stamp.SetText(QString());
        entry.Paste();
        addressFetch(item, stamp);
        entry.SetText(entry.Text() + (browser ? QStringLiteral("\r\r") + stamp.Text() : QString()) +
                      QStringLiteral("\r\r") + stampLine);
        d.BringProcessFront();
    }

    if (!PrintBoardFile::exists()) {
        d.beep();
        d.BringProcessFront();
        d.showMessage(kCantFind);
        ClipboardSteps::restoreSavedClipboard();
        entry.SetText(QString());
        if (picture)
            emptyPictureHolder(fields.pictureHolder);
        if (stamped)
            stamp.SetText(QString());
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
        stamp.SetText(QString());
    reopen(target, palette);
    if (!picture)
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
}

void install(Vellora1& w) {
    DropTarget::install(w.PushButton1, [fields = w.jobFields(), &w](const DragItem& item) {
        handle(item, Target::OpenPrintBoardButton, fields, w);
    });
}

} // namespace PrintBoardDrop
