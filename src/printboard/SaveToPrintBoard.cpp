/*
 * Carries out the "Save to PrintBoard" command, which appends the Clipboard's text or picture to
 * the PrintBoard file while the board window is closed. run checks, in order: that a job may
 * start, that the board is not open, that the Clipboard can be read in time, that it offers text
 * or a picture, that the built entry is non-empty and within the board's bound, and that the
 * resource folder exists. Each failed check beeps, brings this application forward and explains.
 * Otherwise the entry gets a separator and is appended, and the user's remembered window is
 * brought back to the front.
 */
#include "SaveToPrintBoard.h"

#include "PrintBoardFile.h"
#include "PrintBoardWindow.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Material.h"
#include "platform/SafeTextDocument.h"
#include "printjob/JobContext.h"
#include "printjob/Messages.h"

#include <QAction>
#include <QMimeData>
#include <QTextCursor>
#include <memory>

namespace SaveToPrintBoard {

namespace {

const QString kBoardOpen = QStringLiteral(
    "When the PrintBoard is open, you can add the contents of the Clipboard to it by using the "
    "Command-v keyboard shortcut or by using Vellora's Edit menu.");
const QString kNothing = QStringLiteral(
    "Whoops, there doesn't appear to be anything on the Clipboard to save to the PrintBoard.\r\r"
    "If you have selected text, a picture, or a graphic in your active application and have tried "
    "to place the selection onto the Clipboard but are still getting this message, it's possible "
    "that program isn't allowing you to place its contents on the Clipboard or isn't allowing "
    "Vellora to access its Clipboard.\r\r"
    "NOTE:  You still can add this data to the PrintBoard via drag-and-drop to the \"Open "
    "PrintBoard\" button when the PrintBoard is closed, or to the PrintBoard when it's open.");
const QString kNoFolder = QStringLiteral(
    "Vellora can't find its folder \"Vellora Resources\", so nothing could be saved to the "
    "PrintBoard.  What you wanted to save is still on the Clipboard.");
const QString kNotSaved = QStringLiteral(
    "nothing was added to it and the PrintBoard is as it was.\r\rWhat you wanted to save is "
    "still on the Clipboard.");

// The character count is turned into wording by PrintBoardFile::moreTextThanShown before it goes
// into the message.
QString tooLarge(qsizetype characters) {
    return QStringLiteral("What is on the Clipboard holds %1, so nothing was saved to the "
                          "PrintBoard.  What you wanted to save is still on the Clipboard.")
        .arg(PrintBoardFile::moreTextThanShown(characters));
}

// Activating before showing the message brings the message up in front of the application the user
// was in.
void refuse(const QString& message) {
    Desktop& d = desktop();
    d.beep();
    d.activateSelf();
    d.showMessage(message);
}

} // namespace

void run(JobContext& jobs) {
    if (!jobs.mayStart())
        return;
    Desktop& d = desktop();
    // The palette does not take the activation: the application in front is the one the user
    // is working in, whether or not a print job ever ran.
    jobs.session.userWindow.remember(d.frontWindow());
    // An open board takes pastes itself, so here the command only tells the user how to add to it.
    if (PrintBoardWindow::existing()) {
        refuse(kBoardOpen);
        return;
    }
    // Not reading within Clipboard::kReadMs counts the same as an unreadable Clipboard.
    const std::optional<ClipboardSnapshot> snapshot = Clipboard::snapshotWithin(Clipboard::kReadMs);
    if (!snapshot) {
        refuse(Messages::ClipboardUnreadable);
        return;
    }
    const std::unique_ptr<QMimeData> clipboard = snapshot->toMimeData();
    if (!MimeText::offersText(*clipboard) && MimeText::pictureIn(*clipboard).isNull()) {
        refuse(kNothing);
        return;
    }
    // The Clipboard is only read: the user keeps it in every format, whatever happens next.
    std::unique_ptr<SafeTextDocument> entry = JobContext::newDocument();
    QTextCursor cursor(entry.get());
    // The entry is built in its own document in the plain style, so the file receives only what
    // Material::insert makes of the Clipboard.
    Material::insert(cursor, *clipboard, jobs.plainStyle());
    // An empty text, as Clear leaves it, would add nothing but the separator.
    if (entry->isEmpty()) {
        refuse(kNothing);
        return;
    }
    // A board the window could not open is never written.
    if (const qsizetype characters = entry->characterCount() - 1;
        characters > PrintBoardFile::bounds().board) {
        refuse(tooLarge(characters));
        return;
    }
    if (!PrintBoardFile::folderExists()) {
        refuse(kNoFolder);
        return;
    }
    // The cursor now stands after the inserted material, so the separator ends this entry and
    // parts it from whatever is appended next.
    cursor.insertText(QStringLiteral(" \n\n"), jobs.plainStyle());
    d.activateSelf();
    // Any result other than Done is reported with kNotSaved, completed by notSavedMessage.
    if (PrintBoardFile::appendEntry(*entry) != PrintBoardFile::Saved::Done) {
        d.beep();
        d.showMessage(PrintBoardFile::notSavedMessage(kNotSaved));
    }
    // This runs whether or not the append succeeded.
    d.activate(jobs.session.userWindow.window());
}

// jobs is captured by reference, so it must outlive the connection to main.
void install(MainPalette& main, JobContext& jobs) {
    QObject::connect(jobs.session.commands.saveToPrintBoard, &QAction::triggered, &main,
                     [&jobs] { run(jobs); });
}

} // namespace SaveToPrintBoard
