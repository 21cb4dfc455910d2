#include "SelectionJobs.h"

#include "AddNoteWindow.h"

#include "ClipboardSteps.h"
#include "Messages.h"
#include "Stamp.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Timer.h"
#include "platform/WASTEfield.h"

namespace SelectionJobs {

namespace {

using namespace ClipboardSteps;

const Variant kVariants[] = {
    {&Vellora1::VLPrintOneCopyNoStamp, &Vellora1::PrintNoStampTimer1, &Vellora1::PrintNoStampTimer2,
     false, false, false, true},
    {&Vellora1::VLPrintOneCopy, &Vellora1::PrintOneCopyWStampTimer1,
     &Vellora1::PrintOneCopyWStampTimer2, true, false, false, false},
    {&Vellora1::VLPrintMultpleCopiesNoStamp, &Vellora1::PrintMultpleCopiesNoStampTimer1,
     &Vellora1::PrintMultpleCopiesNoStampTimer2, false, false, true, false},
    {&Vellora1::VLPrintMultipleCopies, &Vellora1::PrintMultipleCopiesWStampTimer1,
     &Vellora1::PrintMultipleCopiesWStampTimer2, true, false, true, false},
};
const Variant kNoteVariant = {nullptr, nullptr, &Vellora1::AddNoteNoPageSetUpTimer, true, true,
                              false,   false};
const Variant kNotePageSetupVariant = {
    nullptr, nullptr, &Vellora1::AddNoteWithPageSetUpTimer, true, true, true, false};

void firstStep(Vellora1& w, const Variant& v) {
    if (!mayStart())
        return;
    // The second the user's application gets to settle runs while their Clipboard is kept, which
    // takes a while when it holds much. Keeping it waits on a connection of its own, so the timer
    // cannot fire meanwhile; it is switched off before the user is told of a failure, whose
    // message runs an event loop.
    Timer& settle = *(w.*v.firstTimer);
    settle.setMode(Timer::ModeSingle);
    ClipboardLoan::Refusal why = ClipboardLoan::Refusal::None;
    if (!keepUsersClipboard(WhileBorrowed::AnEmptyText, &why)) {
        settle.setMode(Timer::ModeOff);
        tellClipboardNotKept(why);
    }
}

// Ends a job at a check: the message, the Clipboard given back, and the way back for the user.
void endAtCheck(Vellora1& w, const QString& text, bool returnToApp, bool hide) {
    Desktop& d = desktop();
    d.BringProcessFront();
    restoreSavedClipboard();
    d.beep();
    d.showMessage(text);
    if (hide)
        w.setVisible(false);
    if (returnToApp)
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
}

void clearJobFields(const JobFields& f, const Variant& v) {
    f.print.SetText(QString());
    if (v.stamp)
        f.stamp.SetText(QString());
}

void endRepeated(const JobFields& f, const Variant& v) {
    Desktop& d = desktop();
    d.beep();
    d.BringProcessFront();
    d.showMessage(v.note ? Messages::NoteRepeat : Messages::Repeat);
    restoreSavedClipboard();
    f.lastJob.SetText(QStringLiteral("1"));
    d.SetProcessWithCreatorFront(Module1::FrontMostApp);
}

void endWithNothing(const JobFields& f, const Variant& v) {
    clearJobFields(f, v);
    Desktop& d = desktop();
    d.beep();
    d.BringProcessFront();
    d.showMessage(v.note ? Messages::NoteNothingSelected : Messages::NothingSelected);
    restoreSavedClipboard();
}

// The selection into the print field, with its stamp after it where the job has one.
void takeSelection(const JobFields& f, const Variant& v, const QDateTime& moment,
                   const QString& frontAtFire) {
    clearJobFields(f, v);
    f.print.Paste();
    if (v.stamp) {
        const QString note = v.note ? AddNoteWindow::noteText() : QString();
        Stamp::composeAndAdd(f.stamp, f.print, moment, v.note ? frontAtFire : Module1::FrontMostApp,
                             Module1::FrontMostApp, v.note ? &note : nullptr);
    } else {
        Clipboard::release();
    }
}

// Returns false when Page Setup fails: the job has then ended with the message.
bool pageSetupDone(const JobFields& f, const Variant& v) {
    Desktop& d = desktop();
    const int setup = f.print.PageSetup();
    if (!isError(setup)) {
        d.BringProcessFront();
        return true;
    }
    d.beep();
    d.showMessage(Messages::pageSetupError(setup));
    styleReset(f.print);
    clearJobFields(f, v);
    restoreSavedClipboard();
    d.SetProcessWithCreatorFront(Module1::FrontMostApp);
    return false;
}

void printAndFinish(const JobFields& f, const Variant& v) {
    Desktop& d = desktop();
    const int code = f.print.Print();
    const bool failed = isError(code);
    if (failed) {
        if (v.note)
            restoreSavedClipboard();
        d.beep();
        d.showMessage(Messages::printError(code));
    }
    // Emptied first: restyling a long selection before throwing it away took longer than the
    // print; on the empty field the reset sets only the style the next job's text takes.
    f.print.SetText(QString());
    styleReset(f.print);
    // The Page Setup stamp job keeps its stamp until the next stamped job.
    const bool keepsStamp = v.pageSetup && !v.note && !failed;
    if (v.stamp && !keepsStamp)
        f.stamp.SetText(QString());
    if (v.note && !failed)
        AddNoteWindow::closeIfOpen();
    // The Clipboard first: it is back at once, while bringing the application forward waits
    // for the window manager, and a paste in that application must find the user's Clipboard.
    if (!(v.note && failed))
        restoreSavedClipboard();
    d.SetProcessWithCreatorFront(Module1::FrontMostApp);
}

void secondStep(Vellora1& w, const JobFields& f, const Variant& v) {
    Desktop& d = desktop();
    const QDateTime moment = Clock::current().now();
    // What the copy left is the job's; a copy the user makes from now on is theirs to keep.
    markJobContent();
    const QString frontAtFire = v.note ? d.GetFrontProcessCreator() : QString();
    const bool offersText = Clipboard::offersText();
    const Exit ending = exitFor(offersText, offersText ? Clipboard::text() : QString(),
                                !offersText && Clipboard::offersPicture(), Module1::SaveOldText);
    switch (ending) {
    case Exit::Empty:
        endAtCheck(w, v.note ? Messages::NoteNothingSelected : Messages::NothingSelected, true,
                   v.hidesOnEmpty);
        return;
    case Exit::Repeat:
        endRepeated(f, v);
        return;
    case Exit::Nothing:
        endWithNothing(f, v);
        return;
    case Exit::Print:
        takeSelection(f, v, moment, frontAtFire);
        d.BringProcessFront();
        if (v.pageSetup && !pageSetupDone(f, v))
            return;
        printAndFinish(f, v);
        return;
    }
}

} // namespace

Exit exitFor(bool offersText, const QString& text, bool offersPicture, const QString& lastText) {
    if (offersText && text.isEmpty())
        return Exit::Empty;
    if (offersText && sameText(text, lastText))
        return Exit::Repeat;
    if (!offersText && !offersPicture)
        return Exit::Nothing;
    return Exit::Print;
}

bool copyStep(const JobFields& f, Timer& secondTimer, FrontApp front) {
    Desktop& d = desktop();
    if (!f.lastJob.Text().isEmpty())
        Module1::SaveOldText = f.lastJob.Text();
    if (front == FrontApp::BringBackRemembered)
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
    if (sameText(d.GetFrontProcessCreator(), Desktop::GetMyCreator())) {
        d.beep();
        d.showMessage(Messages::ClickWindowFirst);
        // The user's Clipboard goes back at once instead of waiting for a later job.
        restoreSavedClipboard();
        return false;
    }
    if (front == FrontApp::TakeFromDesktop)
        Module1::FrontMostApp = d.GetFrontProcessCreator();
    if (!postCopyCommand())
        return false;
    f.lastJob.SetText(QString());
    f.lastJob.Paste();
    secondTimer.setMode(Timer::ModeSingle);
    return true;
}

void startNoteJob(Vellora1& w, const JobFields& f, bool withPageSetup) {
    if (!mayStart())
        return;
    if (!saveUsersClipboard(WhileBorrowed::AnEmptyText))
        return;
    copyStep(f, withPageSetup ? *w.AddNoteWithPageSetUpTimer : *w.AddNoteNoPageSetUpTimer,
             FrontApp::BringBackRemembered);
}

const Variant& noteVariant(bool withPageSetup) {
    return withPageSetup ? kNotePageSetupVariant : kNoteVariant;
}

void install(Vellora1& w) {
    const JobFields f = w.jobFields();
    for (const Variant& v : kVariants) {
        QObject::connect(w.*v.button, &QPushButton::clicked, &w, [&w, &v] { firstStep(w, v); });
        (w.*v.firstTimer)->setAction([&w, f, &v] { copyStep(f, *(w.*v.secondTimer)); });
        (w.*v.secondTimer)->setAction([&w, f, &v] { secondStep(w, f, v); });
    }
    for (const Variant* v : {&kNoteVariant, &kNotePageSetupVariant})
        (w.*v->secondTimer)->setAction([&w, f, v] { secondStep(w, f, *v); });
    QObject::connect(w.PageSetUpPushButton, &QPushButton::clicked, &w, [f] {
        desktop().BringProcessFront();
        f.print.PageSetup();
    });
}

} // namespace SelectionJobs
