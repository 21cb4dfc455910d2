#include "SaveToPrintBoard.h"

#include "PrintBoardFile.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printjob/ClipboardSteps.h"
#include "printjob/Messages.h"

#include <QMimeData>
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

QString tooLarge(qsizetype characters) {
    return QStringLiteral("What is on the Clipboard holds %1, so nothing was saved to the "
                          "PrintBoard.  What you wanted to save is still on the Clipboard.")
        .arg(PrintBoardFile::moreTextThanShown(characters));
}

void refuse(const QString& message) {
    Desktop& d = desktop();
    d.beep();
    d.BringProcessFront();
    d.showMessage(message);
}

} // namespace

void run(const JobFields& fields) {
    if (!ClipboardSteps::mayStart())
        return;
    Desktop& d = desktop();
    // The palette does not take the activation: the application in front is the one the user
    // is working in, whether or not a print job ever ran.
    Module1::rememberUsersApplication(d.GetFrontProcessCreator());
    if (Module1::PrintBoardVisible) {
        refuse(kBoardOpen);
        return;
    }
    const std::unique_ptr<QMimeData> clipboard = Clipboard::snapshotWithin(Clipboard::kReadMs);
    if (!clipboard) {
        refuse(Messages::ClipboardUnreadable);
        return;
    }
    WASTEfield& entry = fields.print;
    entry.SetText(QString());
    if (!MimeText::offersText(*clipboard) && MimeText::pictureIn(*clipboard).isNull()) {
        refuse(kNothing);
        return;
    }
    // The Clipboard is only read: the user keeps it in every format, whatever happens next.
    entry.PasteFromClipboard(*clipboard);
    Clipboard::release();
    // An empty text, as Clear leaves it, would add nothing but the separator.
    if (entry.GetTextLength() == 0) {
        refuse(kNothing);
        return;
    }
    // A board the window could not open is never written.
    if (entry.GetTextLength() > PrintBoardFile::bounds().board) {
        const qsizetype characters = entry.GetTextLength();
        entry.SetText(QString());
        refuse(tooLarge(characters));
        return;
    }
    if (!PrintBoardFile::folderExists()) {
        entry.SetText(QString());
        refuse(kNoFolder);
        return;
    }
    QMimeData separator;
    separator.setText(QStringLiteral(" \n\n"));
    entry.PasteFrom(separator);
    d.BringProcessFront();

    WASTEfield& board = fields.stamp;
    const auto pasteEntry = [&entry](WASTEfield& into) {
        entry.SetSelection(0, entry.GetTextLength());
        into.PasteFrom(*std::unique_ptr<QMimeData>(entry.mimeForSelection()));
        entry.SetText(QString());
    };
    if (PrintBoardFile::appendEntry(board, pasteEntry) != PrintBoardFile::Saved::Done) {
        d.beep();
        d.showMessage(PrintBoardFile::notSavedMessage(kNotSaved));
    }
    // The whole board need not stay in memory until the next save.
    board.SetText(QString());
    d.SetProcessWithCreatorFront(Module1::FrontMostApp);
}

void install(Vellora1& main) {
    QObject::connect(main.ClipboardToPrintBoardPushButton, &QPushButton::clicked, &main,
                     [fields = main.jobFields()] { run(fields); });
}

} // namespace SaveToPrintBoard
