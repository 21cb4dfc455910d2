/*
 * Prints a drop on the printer icon or the Drawer. decide picks an action from the target, the
 * Option key, the preference and the item's content. print builds one document of picture or plain
 * text, plus any address and stamp, and prints it through printDocument, or parks the material in
 * a note window whose Add Note calls printWithNote. A Drawer drop with Option held goes to the
 * PrintBoard path instead.
 */
#include "PrinterDrop.h"

#include "DragItem.h"
#include "DropNoteWindow.h"
#include "Drops.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Material.h"
#include "platform/SafeTextDocument.h"
#include "printjob/Messages.h"
#include "printjob/PageAddress.h"
#include "printjob/Stamp.h"

#include <QTextCursor>

namespace PrinterDrop {

Action decide(Target target, bool optionDown, DropAction preference, bool picture, bool text) {
    // This test comes before the content test, so an empty item dropped on the Drawer with Option
    // held still goes to the board path, which reopens the board.
    if (target == Target::Drawer && optionDown)
        return Action::ToPrintBoard;
    if (!picture && !text)
        return Action::Nothing;
    // For example, NoStamp with a picture gives PrintAsItIs, and WithNote gives HoldForNote for
    // either content.
    switch (preference) {
    case DropAction::NoStamp:
        return Action::PrintAsItIs;
    case DropAction::WithStamp:
        return picture ? Action::PrintStampedPicture : Action::PrintStampedText;
    case DropAction::WithNote:
        return Action::HoldForNote;
    }
    return Action::Nothing;
}

} // namespace PrinterDrop

namespace {

// The page address line of a browser's material, after two line breaks; nothing for material
// from any other application, and no address when the browser could not be asked.
QString addressLine(const DragItem& item) {
    if (item.source.browser() == AppIdentity::Browser::None)
        return QString();
    return QStringLiteral("\r\r") + PageAddress::of(item.source, item.sourceAddress);
}

} // namespace

void Drops::print(const DragItem& item, bool onDrawer) {
    using namespace PrinterDrop;
    Desktop& d = desktop();
    // The Option key is read only for Drawer drops; on the printer icon it has no effect.
    const bool optionDown = onDrawer && d.optionKeyDown();
    const Action action =
        decide(onDrawer ? PrinterDrop::Target::Drawer : PrinterDrop::Target::PrinterIcon,
               optionDown, m_jobs.session.preferences.dropAction, item.hasPicture(), item.hasText);
    if (action == Action::ToPrintBoard) {
        addToBoard(item, true);
        return;
    }
    // This comes after the ToPrintBoard branch because addToBoard emits the signal itself for a
    // Drawer drop.
    if (onDrawer)
        Q_EMIT preferencesInTheWay();
    if (action == Action::Nothing)
        return;

    std::unique_ptr<SafeTextDocument> document = JobContext::newDocument();
    QTextCursor cursor(document.get());
    if (action == Action::PrintStampedText) {
        // The text and its stamp print as one plain text in the material's style.
        m_jobs.resetPlainStyle();
        // For example, text "hello" from a browser becomes hello, CR CR, the address, CR CR, then
        // the date and time, all in one insert.
        Stamp::insertText(cursor,
                          item.text + addressLine(item) + QStringLiteral("\r\r") +
                              Stamp::dateAndTime(item.moment),
                          m_jobs.plainStyle());
        printDocument(*document);
        return;
    }
    if (item.hasPicture()) {
        Material::insertPicture(cursor, item.picture);
    } else {
        // Dropped text prints plain, in the style plain material takes after a job.
        m_jobs.resetPlainStyle();
        Stamp::insertText(cursor, item.text, m_jobs.plainStyle());
    }
    if (action == Action::PrintStampedPicture) {
        // The picture's address and stamp follow it in Stamp::style rather than the plain style.
        Stamp::insertText(
            cursor, addressLine(item) + QStringLiteral("\r\r") + Stamp::dateAndTime(item.moment),
            Stamp::style());
    }
    if (action != Action::HoldForNote) {
        printDocument(*document);
        return;
    }
    // The material waits in the note window's drop until Add Note prints it with the note.
    std::shared_ptr<SafeTextDocument> material(std::move(document));
    auto* window = new DropNoteWindow(
        DropNoteWindow::kPrinting,
        [this, item, material](const QString& note) {
            // done stays false unless printWithNote completes the print, so a failed try keeps the
            // window open.
            bool done = false;
            printWithNote(item, *material, note, &done);
            return done;
        },
        [this] { desktop().activate(m_jobs.session.userWindow.window()); });
    waitForNote(window);
}

// Vellora comes forward for the print, and the remembered user application returns afterwards,
// even after an error.
void Drops::printDocument(const QTextDocument& document) {
    Desktop& d = desktop();
    d.activateSelf();
    const int code = d.print(document, m_jobs.pageSetup);
    if (PrintCode::isError(code)) {
        d.beep();
        d.showMessage(QStringLiteral("Printing Error:  ") + QString::number(code));
    }
    d.activate(m_jobs.session.userWindow.window());
}

void Drops::printWithNote(const DragItem& item, const SafeTextDocument& material,
                          const QString& note, bool* done) {
    // Starts are held again here after a failed try released them. While another job runs, the
    // print is skipped and done stays false.
    if (!holdOthersAgain())
        return;
    Desktop& d = desktop();
    const QDateTime moment = Clock::current().now();
    QString stamp;
    if (item.source.browser() != AppIdentity::Browser::None) {
        const QString address = PageAddress::of(item.source, item.sourceAddress);
        stamp += QStringLiteral("\r\r") + (address.isNull() ? QStringLiteral("\r\r") : address);
    }
    // The stamp ends with the date and time, a CR and the print separator, and it is inserted in
    // Stamp::style after a copy of the material.
    stamp += QStringLiteral("\r\rNote: ") + note + QStringLiteral("\r\r") +
             Stamp::dateAndTime(moment) + QLatin1Char('\r') + Stamp::PrintSeparator;
    std::unique_ptr<SafeTextDocument> document = JobContext::newDocument();
    QTextCursor cursor(document.get());
    Material::insertDocument(cursor, material);
    Stamp::insertText(cursor, stamp, Stamp::style());
    const int code = d.print(*document, m_jobs.pageSetup);
    // A failed print keeps the window and the material for another try.
    if (PrintCode::isError(code)) {
        // The hold is released so other jobs can start while the window waits for another try.
        letOthersStart();
        d.showMessage(QStringLiteral("Printing Error: ") + QString::number(code));
        d.activate(m_jobs.session.userWindow.window());
        return;
    }
    d.activate(m_jobs.session.userWindow.window());
    *done = true;
}
