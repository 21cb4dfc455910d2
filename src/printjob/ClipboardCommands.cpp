#include "ClipboardCommands.h"

#include "ClipboardLoan.h"
#include "JobContext.h"
#include "Messages.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Material.h"
#include "platform/SafeTextDocument.h"

#include <QAction>
#include <QMimeData>
#include <QTextCursor>

namespace ClipboardCommands {

void printClipboard(const JobContext& jobs) {
    // While a job has the Clipboard borrowed, what it holds is the job's.
    if (!jobs.mayStart())
        return;
    // Neither saves nor restores the Clipboard: printing it leaves it as it is.
    Desktop& d = desktop();
    const std::optional<ClipboardSnapshot> snapshot = Clipboard::snapshotWithin(Clipboard::kReadMs);
    if (!snapshot) {
        d.beep();
        d.activateSelf();
        d.showMessage(Messages::ClipboardUnreadable);
        return;
    }
    const std::unique_ptr<QMimeData> content = snapshot->toMimeData();
    if (!MimeText::offersText(*content) && MimeText::pictureIn(*content).isNull()) {
        d.beep();
        d.activateSelf();
        d.showMessage(Messages::EmptyClipboardPrint);
        return;
    }
    // Printed as the Clipboard's own document: "Geneva" 12 where it gives no style, on the
    // default page.
    SafeTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Geneva"), 12));
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{QStringLiteral("Geneva")});
    plain.setFontPointSize(12);
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    plain.setForeground(QBrush(Qt::black));
    QTextCursor cursor(&document);
    Material::insert(cursor, *content, plain);
    d.activateSelf();
    const int code = d.print(document, PageSetup());
    if (PrintCode::isError(code))
        d.showMessage(Messages::printingError(code));
}

void clearClipboard(const JobContext& jobs) {
    // Clearing mid-job would empty the job's material; the user's Clipboard comes back at its
    // end anyway.
    if (!jobs.mayStart())
        return;
    ClipboardSnapshot empty;
    empty.add(QStringLiteral("text/plain"), QByteArray(""));
    desktop().writeClipboard(empty);
}

void handOverAtQuit() {
    ClipboardLoan::giveAllBack();
    if (!Clipboard::heldByUs())
        return;
    const ClipboardSnapshot ours = ClipboardSnapshot::of(*Clipboard::mimeData());
    if (!ours.isEmpty())
        desktop().writeClipboard(ours);
}

void install(MainPalette& w, const JobContext& jobs) {
    const Commands& commands = jobs.session.commands;
    QObject::connect(commands.printClipboard, &QAction::triggered, &w,
                     [&jobs] { printClipboard(jobs); });
    QObject::connect(commands.clearClipboard, &QAction::triggered, &w,
                     [&jobs] { clearClipboard(jobs); });
}

} // namespace ClipboardCommands
