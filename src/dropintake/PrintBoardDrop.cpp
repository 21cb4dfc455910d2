/*
 * Adds a drop to the PrintBoard file. decide turns the drag-and-drop preference and the item's
 * content into a staging. addToBoard closes an open board, builds an entry from the picture or the
 * text, then adds an address and a stamp or hands the entry to a note window, and finally appends
 * it through appendEntry and reopens the board. A failure beeps, brings Vellora forward and shows
 * a message, and the remembered user application is brought back in a set order.
 */
#include "PrintBoardDrop.h"

#include "DragItem.h"
#include "DropNoteWindow.h"
#include "Drops.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Material.h"
#include "platform/SafeTextDocument.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/PrintBoardWindow.h"
#include "printjob/PageAddress.h"
#include "printjob/Stamp.h"

#include <QTextCursor>

namespace PrintBoardDrop {

// A picture wins over text when both are present; for example, WithStamp with picture and text
// both true gives StampedPicture.
Staging decide(DropAction preference, bool picture, bool text) {
    if (!picture && !text)
        return Staging::Nothing;
    switch (preference) {
    case DropAction::WithNote:
        return picture ? Staging::PictureForNote : Staging::TextForNote;
    case DropAction::NoStamp:
        return picture ? Staging::PictureAsItIs : Staging::TextAsItIs;
    case DropAction::WithStamp:
        return picture ? Staging::StampedPicture : Staging::StampedText;
    }
    // Reached only for a preference value outside the three cases.
    return Staging::Nothing;
}

} // namespace PrintBoardDrop

namespace {

const QString kCantFind = QStringLiteral(
    "Vellora can't find the PrintBoard.  Please try again to save something to the PrintBoard via "
    "drag-and-drop, or you can open the PrintBoard using an \"Open PrintBoard\" button and then "
    "add your data directly to the PrintBoard.");
const QString kNotSaved =
    QStringLiteral("what you dropped was not added and the PrintBoard is as it was.");
const QString kNoteCantFind =
    QStringLiteral("Vellora could not find the PrintBoard.  Please try again");

// Material counts as a browser's when its source window names a browser; only then does the entry
// carry a page address.
bool fromBrowser(const DragItem& item) {
    return item.source.browser() != AppIdentity::Browser::None;
}

// The address of the page a browser's material came from; empty when it could not be had.
QString addressOf(const DragItem& item) {
    return PageAddress::of(item.source, item.sourceAddress);
}

} // namespace

void Drops::addToBoard(const DragItem& item, bool onDrawer) {
    using PrintBoardDrop::Staging;
    // An open PrintBoard closes for the drop, or refuses to with unsaved changes that nothing
    // may be added over.
    if (!PrintBoardWindow::closeForDrop())
        return;
    if (onDrawer)
        Q_EMIT preferencesInTheWay();
    // The board is already closed at this point, so an item with nothing to add still reopens it.
    const Staging staging = PrintBoardDrop::decide(m_jobs.session.preferences.dropAction,
                                                   item.hasPicture(), item.hasText);
    if (staging == Staging::Nothing) {
        reopenBoard(onDrawer);
        return;
    }
    Desktop& d = desktop();
    const bool picture = item.hasPicture();
    // The entry is shared because the note window's finish holds it until Add Note appends the
    // note.
    std::shared_ptr<SafeTextDocument> entry = JobContext::newDocument();
    QTextCursor cursor(entry.get());
    if (picture) {
        Material::insertPicture(cursor, item.picture);
    } else {
        // The plain style is reset before the text goes in, so the text and the staging lines
        // after it use the same style.
        m_jobs.resetPlainStyle();
        Stamp::insertText(cursor, item.text, m_jobs.plainStyle());
    }
    switch (staging) {
    case Staging::Nothing:
        return;
    case Staging::PictureForNote:
    case Staging::TextForNote: {
        // For browser material, the note follows two CRs, the address and two more CRs; otherwise
        // it follows two CRs alone.
        const QString beforeNote =
            fromBrowser(item) ? QStringLiteral("\r\r") + addressOf(item) + QStringLiteral("\r\r")
                              : QStringLiteral("\r\r");
        auto* window = new DropNoteWindow(
            DropNoteWindow::kBoard,
            [this, entry, beforeNote](const QString& note) {
                Desktop& desk = desktop();
                desk.activate(m_jobs.session.userWindow.window());
                // The file is checked when Add Note is pressed, not at the drop. If the board is
                // missing, this still returns true, so the window closes without the note being
                // added.
                if (!PrintBoardFile::exists()) {
                    desk.beep();
                    desk.activateSelf();
                    desk.showMessage(kNoteCantFind);
                    return true;
                }
                QTextCursor end(entry.get());
                end.movePosition(QTextCursor::End);
                // The stamp's time is taken when Add Note is pressed, not from item.moment.
                Stamp::insertText(end,
                                  beforeNote + QStringLiteral("Note:  ") + note +
                                      QStringLiteral("\r\r") +
                                      Stamp::boardStampLine(Clock::current().now()),
                                  m_jobs.plainStyle());
                appendEntry(*entry);
                desk.activate(m_jobs.session.userWindow.window());
                // This reopens the board with no palette anchor, whichever target took the drop.
                PrintBoardWindow::reopenAfterDrop(nullptr);
                return true;
            },
            [this] { desktop().activate(m_jobs.session.userWindow.window()); });
        waitForNote(window);
        return;
    }
    case Staging::PictureAsItIs:
        Stamp::insertText(cursor, QStringLiteral("\r\r"), m_jobs.plainStyle());
        break;
    case Staging::TextAsItIs:
        Stamp::insertText(cursor, QStringLiteral("\r\r"), m_jobs.plainStyle());
        d.activateSelf();
        break;
    case Staging::StampedPicture:
        // The picture's address and stamp use Stamp::style, while StampedText puts the same lines
        // in the plain style so that they match the text.
        Stamp::insertText(
            cursor,
            QStringLiteral("\r\r") +
                (fromBrowser(item) ? addressOf(item) + QStringLiteral("\r\r") : QString()) +
                Stamp::boardStampLine(item.moment),
            Stamp::style());
        d.activateSelf();
        break;
    case Staging::StampedText:
        Stamp::insertText(
            cursor,
            (fromBrowser(item) ? QStringLiteral("\r\r") + addressOf(item) : QString()) +
                QStringLiteral("\r\r") + Stamp::boardStampLine(item.moment),
            m_jobs.plainStyle());
        d.activateSelf();
        break;
    }
    const AppWindow& user = m_jobs.session.userWindow.window();
    // The file's existence is checked only after staging. If it is missing, the user application
    // comes back for text but not for a picture.
    if (!PrintBoardFile::exists()) {
        d.beep();
        d.activateSelf();
        d.showMessage(kCantFind);
        if (!picture)
            d.activate(user);
        return;
    }
    // The board is reopened whatever appendEntry returns.
    appendEntry(*entry);
    // A picture's application comes back before the board, a text's after.
    if (picture)
        d.activate(user);
    reopenBoard(onDrawer);
    if (!picture)
        d.activate(user);
}

bool Drops::appendEntry(const QTextDocument& entry) {
    // Returns true only for Saved::Done; any other result beeps and shows the file's not-saved
    // message built around kNotSaved.
    if (PrintBoardFile::appendEntry(entry) == PrintBoardFile::Saved::Done)
        return true;
    Desktop& d = desktop();
    d.beep();
    d.activateSelf();
    d.showMessage(PrintBoardFile::notSavedMessage(kNotSaved));
    return false;
}

void Drops::reopenBoard(bool onDrawer) {
    // A drop on "Open PrintBoard" opens the board below it.
    PrintBoardWindow::reopenAfterDrop(onDrawer ? nullptr : &m_palette);
}
