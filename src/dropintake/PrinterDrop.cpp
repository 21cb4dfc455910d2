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

Action decide(Target target, bool optionDown, const QString& preference, bool picture, bool text) {
    if (target == Target::Drawer && optionDown)
        return Action::ToPrintBoard;
    if (!picture && !text)
        return Action::Nothing;
    if (preference == QLatin1String("No Stamp"))
        return Action::PrintAsItIs;
    if (preference == QLatin1String("With Stamp"))
        return picture ? Action::PrintStampedPicture : Action::PrintStampedText;
    if (preference == QLatin1String("With Note"))
        return Action::HoldForNote;
    return Action::Nothing;
}

namespace {

// The material in the print field as it came, text unstyled with the insertion point at the
// start.
void pasteMaterial(const DragItem& item, const JobFields& fields) {
    putOnClipboard(item, fields.pictureHolder);
    if (!item.hasPicture()) {
        ClipboardSteps::styleReset(fields.print);
        fields.print.SetSelection(0, 0);
    }
    fields.print.Paste();
}

void printStamped(const DragItem& item, const JobFields& fields) {
    WASTEfield& print2 = fields.print;
    WASTEfield& stamp = fields.stamp;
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
}

void holdForNote(const DragItem& item, const JobFields& fields) {
    pasteMaterial(item, fields);
    closePreferences();
    desktop().BringProcessFront();
    DragAndDropAddNoteWindow& note = DragAndDropAddNoteWindow::instance();
    note.setSourceAddress(item.sourceAddress);
    note.showForDrop(fields);
}

} // namespace

void handle(const DragItem& item, Target target, const JobFields& fields, const QWidget& palette) {
    if (!DropSteps::begin(item))
        return;
    const bool optionDown = target == Target::Drawer && desktop().optionKeyDown();
    const Action action =
        decide(target, optionDown, Module1::DragAndDropPrintPref, item.hasPicture(), item.hasText);
    if (action == Action::ToPrintBoard) {
        PrintBoardDrop::handle(item, PrintBoardDrop::Target::Drawer, fields, palette);
        return;
    }
    if (!ClipboardSteps::saveUsersClipboard(ClipboardSteps::WhileBorrowed::AsItIs))
        return;
    if (target == Target::Drawer && Module1::PreferrenceWindowIsVisible)
        closePreferences();

    switch (action) {
    case Action::ToPrintBoard:
    case Action::Nothing:
        // The saved copy goes back rather than waiting in its field.
        ClipboardSteps::restoreSavedClipboard();
        return;
    case Action::PrintAsItIs:
        pasteMaterial(item, fields);
        print(item, fields);
        return;
    case Action::PrintStampedPicture:
    case Action::PrintStampedText:
        printStamped(item, fields);
        return;
    case Action::HoldForNote:
        holdForNote(item, fields);
        return;
    }
}

void install(Vellora1& w) {
    DropTarget::install(w.IconifyButton, [fields = w.jobFields(), &w](const DragItem& item) {
        handle(item, Target::PrinterIcon, fields, w);
    });
}

} // namespace PrinterDrop
