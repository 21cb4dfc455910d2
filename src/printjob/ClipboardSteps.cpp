#include "ClipboardSteps.h"

#include "Messages.h"
#include "core/Module1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Printing.h"
#include "platform/SourcePage.h"
#include "platform/WASTEfield.h"

#include <QMimeData>

namespace ClipboardSteps {

bool borrowing() {
    return Module1::ClipboardBorrowed;
}

bool mayStart() {
    if (!borrowing())
        return true;
    desktop().beep();
    return false;
}

bool worthSaving(const QMimeData& clipboard) {
    return (MimeText::offersText(clipboard) && MimeText::textIn(clipboard) != QLatin1String("1")) ||
           !MimeText::pictureIn(clipboard).isNull();
}

bool saveUsersClipboard(WASTEfield& saved, WhileBorrowed afterwards) {
    if (keepUsersClipboard(saved, afterwards))
        return true;
    tellClipboardUnreadable();
    return false;
}

void tellClipboardUnreadable() {
    Desktop& d = desktop();
    d.beep();
    d.showMessage(Messages::ClipboardUnreadable);
}

bool keepUsersClipboard(WASTEfield& saved, WhileBorrowed afterwards) {
    // Emptied first: the pointer passing over the printer icon may have stashed an older
    // Clipboard here, which would otherwise come back with the user's.
    saved.SetText(QString());
    std::unique_ptr<QMimeData> users = Clipboard::snapshotWithin(Clipboard::kReadMs);
    if (!users)
        return false;
    const bool worth = worthSaving(*users);
    if (worth && !Clipboard::heldByUs())
        SourcePage::note(*users);
    const bool emptied = worth && afterwards == WhileBorrowed::AnEmptyText;
    // Kept as the bytes the Clipboard offered: pasting them would lay out a large text or
    // nested tables that nobody prints.
    saved.keepFormatsWithoutContent(std::move(users));
    if (emptied) {
        Clipboard::setText(QString());
        Clipboard::release();
    }
    Module1::ClipboardBorrowed = true;
    return true;
}

void restoreSavedClipboard(WASTEfield& saved) {
    saved.SetSelection(0, saved.GetTextLength());
    saved.Copy();
    saved.SetText(QString());
    Module1::ClipboardBorrowed = false;
}

// Kept for callers not yet handed their fields: they reach the main window's saved-Clipboard
// field here, and only here.
void styleReset(WASTEfield& field) {
    field.SetSelection(0, field.GetTextLength());
    field.SetSelPlain(true);
    field.SetSelTextFont(QStringLiteral("Geneva"));
    field.SetSelTextSize(12);
    field.SetSelTextColor(QColor(0, 0, 0));
}

bool postCopyCommand(WASTEfield& saved) {
    Desktop& d = desktop();
    // Every key is posted even after a failure, so that a modifier that went down comes up.
    int failures = 0;
    failures += d.PostCommandKeyEvent(true) != 0;
    failures += d.PostKeyEvent(QStringLiteral("C"), 8, true) != 0;
    failures += d.PostKeyEvent(QStringLiteral("C"), 8, false) != 0;
    failures += d.PostCommandKeyEvent(false) != 0;
    if (failures == 0)
        return true;
    // Without the copy the Clipboard stays empty and the job would blame the selection.
    restoreSavedClipboard(saved);
    d.beep();
    d.showMessage(Messages::CannotAskForCopy);
    return false;
}

bool isError(int code) {
    return code != PrintCode::Done && code != PrintCode::Cancelled;
}

} // namespace ClipboardSteps
