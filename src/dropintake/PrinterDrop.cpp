#include "PrinterDrop.h"

#include "DragAndDropAddNoteWindow.h"
#include "DragItem.h"
#include "DropSteps.h"
#include "DropTarget.h"
#include "PrintBoardDrop.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/SingletonWindow.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printjob/ClipboardSteps.h"
#include "printjob/Messages.h"
#include "printjob/Stamp.h"

namespace PrinterDrop {

namespace {

using namespace DropSteps;

void closePreferences() {
    if (QWidget* prefs = WindowRegistry::openWindow(QStringLiteral("PreferencesWindow")))
        prefs->close();
}

// The address step of a printed drop: two line breaks and the page address in the stamp field.
void addressStep(const DragItem& item, WASTEfield& stamp) {
    if (!isBrowser(item.creator))
        return;
    Clipboard::setText(QString());
    stamp.SetText(QStringLiteral("\r\r"));
    runAddressScriptFor(item);
    Stamp::appendClipboardText(stamp);
}

void print(const DragItem& item, const JobFields& fields) {
    Desktop& d = desktop();
    d.BringProcessFront();
    const int code = fields.print.Print();
    if (ClipboardSteps::isError(code)) {
        d.beep();
        d.showMessage(QStringLiteral("Printing Error:  ") + QString::number(code));
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
        if (item.hasPicture())
            emptyPictureHolder(fields.pictureHolder);
        ClipboardSteps::restoreSavedClipboard();
        fields.print.SetText(QString());
    } else {
        fields.print.SetText(QString());
        ClipboardSteps::restoreSavedClipboard();
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
    }
}

} // namespace

void handle(const DragItem& item, Target target, const JobFields& fields, const QWidget& palette) {
    Desktop& d = desktop();
    if (!DropSteps::begin(item))
        return;
    if (target == Target::Drawer && d.optionKeyDown()) {
        PrintBoardDrop::handle(item, PrintBoardDrop::Target::Drawer, fields, palette);
        return;
    }
    if (!ClipboardSteps::saveUsersClipboard(ClipboardSteps::WhileBorrowed::AsItIs))
        return;
    if (target == Target::Drawer && Module1::PreferrenceWindowIsVisible)
        closePreferences();

    WASTEfield& print2 = fields.print;
    WASTEfield& stamp = fields.stamp;
    const QString pref = Module1::DragAndDropPrintPref;
    const bool known = pref == QLatin1String("No Stamp") || pref == QLatin1String("With Stamp") ||
                       pref == QLatin1String("With Note");
    if ((!item.hasPicture() && !item.hasText) || !known) {
        // Nothing to do: the saved copy goes back rather than waiting in its field.
        ClipboardSteps::restoreSavedClipboard();
        return;
    }
    if (pref == QLatin1String("No Stamp")) {
        putOnClipboard(item, fields.pictureHolder);
        if (!item.hasPicture()) {
            ClipboardSteps::styleReset(print2);
            print2.SetSelection(0, 0);
        }
        print2.Paste();
        print(item, fields);
    } else if (pref == QLatin1String("With Stamp")) {
        print2.SetText(QString());
        putOnClipboard(item, fields.pictureHolder);
        print2.Paste();
        stamp.SetText(QString());
        addressStep(item, stamp);
        const QString dateLine = QStringLiteral("\r\r") + Stamp::dateAndTime(item.moment);
        if (item.hasPicture()) {
            stamp.SetText(stamp.Text() + dateLine);
            stamp.SetSelection(0, stamp.GetTextLength());
            stamp.Copy();
            print2.Paste();
        } else {
            print2.SetText(print2.Text() + stamp.Text() + dateLine);
            ClipboardSteps::styleReset(print2);
            print2.SetSelection(0, 0);
        }
        print(item, fields);
    } else {
        putOnClipboard(item, fields.pictureHolder);
        if (!item.hasPicture()) {
            ClipboardSteps::styleReset(print2);
            print2.SetSelection(0, 0);
        }
        print2.Paste();
        if (QWidget* prefs = WindowRegistry::openWindow(QStringLiteral("PreferencesWindow"));
            prefs && prefs->isVisible())
            prefs->close();
        d.BringProcessFront();
        DragAndDropAddNoteWindow& note = DragAndDropAddNoteWindow::instance();
        note.setSourceAddress(item.sourceAddress);
        note.showForDrop(fields);
    }
}

void install(Vellora1& w) {
    DropTarget::install(w.IconifyButton, [fields = w.jobFields(), &w](const DragItem& item) {
        handle(item, Target::PrinterIcon, fields, w);
    });
}

} // namespace PrinterDrop
