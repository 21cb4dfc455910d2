#include "SelectionJob.h"

#include "ClipboardLoan.h"
#include "JobContext.h"
#include "Messages.h"
#include "PageAddress.h"
#include "Stamp.h"
#include "core/Session.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Material.h"
#include "platform/SafeTextDocument.h"
#include "platform/SameText.h"
#include "platform/SourcePage.h"

#include <QMimeData>
#include <QTextCursor>
#include <QWidget>

NoteSource::~NoteSource() = default;

SelectionJob::Copied SelectionJob::judge(bool offersText, const QString& text, bool offersPicture,
                                         const QString& lastText) {
    if (offersText && text.isEmpty())
        return Copied::Empty;
    if (offersText && sameText(text, lastText))
        return Copied::Repeat;
    if (!offersText && !offersPicture)
        return Copied::Nothing;
    return Copied::Material;
}

SelectionJob::SelectionJob(Kind kind, JobContext& context, QWidget& palette, const NoteSource* note,
                           QObject* parent)
    : QObject(parent), m_kind(kind), m_context(context), m_palette(palette), m_note(note),
      m_settle(QStringLiteral("settle"), 1000, this),
      m_copied(QStringLiteral("copied"), 1000, this) {
    m_settle.setAction([this] { copyStep(); });
    m_copied.setAction([this] { readStep(); });
}

SelectionJob::~SelectionJob() = default;

bool SelectionJob::hasPageSetup() const {
    return m_kind == Kind::NoStampWithPageSetup || m_kind == Kind::DateStampWithPageSetup ||
           m_kind == Kind::NoteWithPageSetup;
}

void SelectionJob::start() {
    if (isNote()) {
        // The note window was in front: the user's application is brought back at once.
        if (keepClipboard())
            copyStep();
        return;
    }
    // The second the user's application gets to settle runs while their Clipboard is kept,
    // which takes a while when it holds much. Keeping it waits on a connection of its own, so
    // the timer cannot fire meanwhile; it is switched off before the user is told of a failure,
    // whose message runs an event loop.
    m_settle.setMode(Timer::ModeSingle);
    if (!keepClipboard())
        m_settle.setMode(Timer::ModeOff);
}

bool SelectionJob::keepClipboard() {
    ClipboardLoan::Refusal why = ClipboardLoan::Refusal::None;
    m_loan = ClipboardLoan::take(ClipboardLoan::WhileBorrowed::AnEmptyText, &why);
    if (m_loan)
        return true;
    m_settle.setMode(Timer::ModeOff);
    Desktop& d = desktop();
    d.beep();
    d.showMessage(why == ClipboardLoan::Refusal::NotWhole ? Messages::ClipboardNotWhole
                                                          : Messages::ClipboardUnreadable);
    finish(Exit::ClipboardNotKept);
    return false;
}

void SelectionJob::copyStep() {
    Desktop& d = desktop();
    UserWindow& user = m_context.session.userWindow;
    if (isNote())
        d.activate(user.window());
    const AppWindow front = d.frontWindow();
    if (front.isVellora()) {
        d.beep();
        d.showMessage(Messages::ClickWindowFirst);
        // The user's Clipboard goes back at once instead of waiting for a later job.
        m_loan->giveBack();
        finish(Exit::VelloraInFront);
        return;
    }
    if (isNote()) {
        m_window = user.window();
    } else {
        m_window = front;
        user.remember(front);
    }
    if (!d.postCopyCommand(front)) {
        // Without the copy the Clipboard stays empty and the job would blame the selection.
        m_loan->giveBack();
        d.beep();
        d.showMessage(Messages::CannotAskForCopy);
        finish(Exit::CannotAskForCopy);
        return;
    }
    m_loan->expectJobCopy();
    m_copied.setMode(Timer::ModeSingle);
}

void SelectionJob::readStep() {
    Desktop& d = desktop();
    const QDateTime moment = Clock::current().now();
    const AppWindow frontAtRead = isNote() ? d.frontWindow() : AppWindow();
    const ClipboardSnapshot copied =
        Clipboard::snapshotWithin(Clipboard::kReadMs).value_or(ClipboardSnapshot());
    // What the copy left is the job's; a copy the user makes from now on is theirs to keep.
    m_loan->markJobContent(copied);
    const std::unique_ptr<QMimeData> material = copied.toMimeData();
    const bool offersText = MimeText::offersText(*material);
    const QString text = offersText ? MimeText::textIn(*material) : QString();
    switch (judge(offersText, text, !offersText && !MimeText::pictureIn(*material).isNull(),
                  m_context.lastText)) {
    case Copied::Empty:
        d.activateSelf();
        m_loan->giveBack();
        d.beep();
        d.showMessage(isNote() ? Messages::NoteNothingSelected : Messages::NothingSelected);
        if (m_kind == Kind::NoStamp)
            m_palette.setVisible(false);
        d.activate(m_window);
        finish(Exit::NothingCopied);
        return;
    case Copied::Repeat:
        d.beep();
        d.activateSelf();
        d.showMessage(isNote() ? Messages::NoteRepeat : Messages::Repeat);
        m_loan->giveBack();
        // The same selection again is taken for a retry.
        m_context.lastText = QStringLiteral("1");
        d.activate(m_window);
        finish(Exit::Repeat);
        return;
    case Copied::Nothing:
        d.beep();
        d.activateSelf();
        d.showMessage(isNote() ? Messages::NoteNothingSelected : Messages::NothingSelected);
        m_loan->giveBack();
        finish(Exit::NothingToPrint);
        return;
    case Copied::Material:
        break;
    }
    if (offersText)
        m_context.lastText = text;
    m_document = JobContext::newDocument();
    QTextCursor cursor(m_document.get());
    Material::insert(cursor, *material, m_context.plainStyle());
    if (hasStamp())
        addStamp(moment, frontAtRead, SourcePage::addressIn(*material));
    d.activateSelf();
    if (hasPageSetup() && !pageSetupDone())
        return;
    print();
}

void SelectionJob::addStamp(const QDateTime& moment, const AppWindow& frontAtRead,
                            const QString& attachedAddress) {
    // A note job tells a WebKit browser by the application in front when its copy is read, a
    // Firefox by the one the job started from.
    const AppWindow webKit = isNote() ? frontAtRead : m_window;
    AppWindow browser;
    if (webKit.browser() == AppIdentity::Browser::WebKit)
        browser = webKit;
    else if (m_window.browser() == AppIdentity::Browser::Firefox)
        browser = m_window;
    QString stamp;
    if (!browser.isNone()) {
        const QString address = PageAddress::of(browser, attachedAddress, *m_loan);
        stamp += QStringLiteral("\r\r") + (address.isNull() ? QStringLiteral("\r\r") : address);
    }
    stamp += QStringLiteral("\r\r");
    if (isNote() && m_note)
        stamp += QStringLiteral("Note: ") + m_note->note() + QStringLiteral("\r\r");
    stamp += Stamp::dateAndTime(moment) + QLatin1Char('\r') + Stamp::PrintSeparator;
    QTextCursor end(m_document.get());
    end.movePosition(QTextCursor::End);
    Stamp::insertText(end, stamp, Stamp::style());
}

bool SelectionJob::pageSetupDone() {
    Desktop& d = desktop();
    const int code = d.pageSetup(m_context.pageSetup);
    if (!PrintCode::isError(code)) {
        d.activateSelf();
        return true;
    }
    d.beep();
    d.showMessage(Messages::pageSetupError(code));
    m_context.resetPlainStyle();
    m_loan->giveBack();
    d.activate(m_window);
    finish(Exit::PageSetupFailed);
    return false;
}

void SelectionJob::print() {
    Desktop& d = desktop();
    const int code = d.print(*m_document, m_context.pageSetup);
    const bool failed = PrintCode::isError(code);
    if (failed) {
        // The note stays in its window for another try, with the user's Clipboard back.
        if (isNote())
            m_loan->giveBack();
        d.beep();
        d.showMessage(Messages::printError(code));
    }
    m_document.reset();
    m_context.resetPlainStyle();
    if (isNote() && !failed && m_note)
        m_note->notePrinted();
    // The Clipboard first: it is back at once, while bringing the application forward waits
    // for the window manager, and a paste in that application must find the user's Clipboard.
    m_loan->giveBack();
    d.activate(m_window);
    finish(failed ? Exit::PrintFailed : Exit::Printed);
}

void SelectionJob::finish(Exit exit) {
    if (std::exchange(m_finished, true))
        return;
    m_settle.setMode(Timer::ModeOff);
    m_copied.setMode(Timer::ModeOff);
    if (m_loan)
        m_loan->giveBack();
    Q_EMIT finished(exit);
}
