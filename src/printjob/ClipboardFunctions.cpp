#include "ClipboardFunctions.h"

#include "ClipboardSteps.h"
#include "Messages.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"

#include <QMimeData>
#include <memory>

namespace ClipboardFunctions {

void printClipboard(WASTEfield& buffer) {
    if (!ClipboardSteps::mayStart())
        return;
    // Neither saves nor restores the Clipboard: printing it leaves it as it is.
    Desktop& d = desktop();
    const std::optional<ClipboardSnapshot> snapshot = Clipboard::snapshotWithin(Clipboard::kReadMs);
    const std::unique_ptr<QMimeData> clipboard = snapshot ? snapshot->toMimeData() : nullptr;
    if (!clipboard) {
        d.beep();
        d.BringProcessFront();
        d.showMessage(Messages::ClipboardUnreadable);
        return;
    }
    buffer.SetText(QString());
    if (MimeText::offersText(*clipboard) || !MimeText::pictureIn(*clipboard).isNull()) {
        buffer.PasteFromClipboard(*clipboard);
        Clipboard::release();
        d.BringProcessFront();
        const int code = buffer.Print();
        if (ClipboardSteps::isError(code))
            d.showMessage(Messages::printingError(code));
        buffer.SetText(QString());
    } else {
        d.beep();
        d.BringProcessFront();
        d.showMessage(Messages::EmptyClipboardPrint);
    }
}

void install(Vellora1& w) {
    QObject::connect(w.PrintClipboardPushButton, &QPushButton::clicked, &w,
                     [&buffer = w.jobFields().clipboardBuffer] { printClipboard(buffer); });
    QObject::connect(w.ClearClipboardPushButton, &QPushButton::clicked, &w, [] {
        // Clearing mid-job would empty the job's material; the user's Clipboard comes back
        // at its end anyway.
        if (!ClipboardSteps::mayStart())
            return;
        Clipboard::setText(QString());
        Clipboard::release();
    });
}

} // namespace ClipboardFunctions
