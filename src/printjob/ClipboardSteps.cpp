#include "ClipboardSteps.h"

#include "Messages.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Printing.h"
#include "platform/WASTEfield.h"

#include <QMimeData>

namespace ClipboardSteps {

namespace {
std::unique_ptr<ClipboardLoan> s_loan;
} // namespace

void handOverForQuit() {
    restoreSavedClipboard();
    if (!Clipboard::heldByUs())
        return;
    const ClipboardSnapshot ours = ClipboardSnapshot::of(*Clipboard::mimeData());
    if (!ours.isEmpty())
        desktop().writeClipboard(ours);
}

void resetForNewRun() {
    if (s_loan)
        s_loan->abandon();
    s_loan.reset();
}

bool borrowing() {
    return s_loan && s_loan->isOutstanding();
}

bool mayStart() {
    if (!borrowing())
        return true;
    desktop().beep();
    return false;
}

bool worthSaving(const QMimeData& clipboard) {
    return ClipboardLoan::worthSaving(ClipboardSnapshot::of(clipboard));
}

bool saveUsersClipboard(WhileBorrowed afterwards) {
    ClipboardLoan::Refusal why = ClipboardLoan::Refusal::None;
    if (keepUsersClipboard(afterwards, &why))
        return true;
    tellClipboardNotKept(why);
    return false;
}

void tellClipboardNotKept(ClipboardLoan::Refusal why) {
    Desktop& d = desktop();
    d.beep();
    d.showMessage(why == ClipboardLoan::Refusal::NotWhole ? Messages::ClipboardNotWhole
                                                          : Messages::ClipboardUnreadable);
}

bool keepUsersClipboard(WhileBorrowed afterwards, ClipboardLoan::Refusal* why) {
    // A loan left from before is given back first, so that it never outlives a new one.
    s_loan.reset();
    s_loan = ClipboardLoan::take(afterwards, why);
    return s_loan != nullptr;
}

void markJobContent() {
    if (borrowing())
        s_loan->markJobContent(ClipboardSnapshot::of(*Clipboard::mimeData()));
}

void expectJobCopy() {
    if (borrowing())
        s_loan->expectJobCopy();
}

void restoreSavedClipboard() {
    if (s_loan)
        s_loan->giveBack();
}

void styleReset(WASTEfield& field) {
    field.SetSelection(0, field.GetTextLength());
    field.SetSelPlain(true);
    field.SetSelTextFont(QStringLiteral("Geneva"));
    field.SetSelTextSize(12);
    field.SetSelTextColor(QColor(0, 0, 0));
}

bool postCopyCommand() {
    Desktop& d = desktop();
    // Every key is posted even after a failure, so that a modifier that went down comes up.
    int failures = 0;
    failures += d.PostCommandKeyEvent(true) != 0;
    failures += d.PostKeyEvent(QStringLiteral("C"), 8, true) != 0;
    failures += d.PostKeyEvent(QStringLiteral("C"), 8, false) != 0;
    failures += d.PostCommandKeyEvent(false) != 0;
    if (failures == 0) {
        expectJobCopy();
        return true;
    }
    // Without the copy the Clipboard stays empty and the job would blame the selection.
    restoreSavedClipboard();
    d.beep();
    d.showMessage(Messages::CannotAskForCopy);
    return false;
}

bool isError(int code) {
    return code != PrintCode::Done && code != PrintCode::Cancelled;
}

} // namespace ClipboardSteps
