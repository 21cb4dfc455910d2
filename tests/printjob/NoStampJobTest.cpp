/*
 * Drives the no-stamp print job end to end against the simulated desktop and fake clock. Each exit
 * case arranges the desktop, clicks the no-stamp button, settles, then checks what reached the
 * printer, which message and beep appeared, whether the main window is visible, which application
 * is in front, and that the user's Clipboard formats come back whole with no loan left
 * outstanding. The fixture tests pin the timing of copy keys and print, the case-blind repeat
 * rule, and the special treatment of a Clipboard holding exactly "1". They also cover
 * byte-for-byte restoring of huge or deeply nested Clipboards, a Clipboard owner that hangs, and
 * the styles the printed runs carry.
 */
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/StyledTextField.h"
#include "platform/Timer.h"
#include "platform/Wording.h"
#include "printjob/ClipboardLoan.h"
#include "printjob/Messages.h"
#include "printjob/PrintJobs.h"
#include "printjob/SelectionJob.h"

#include <QApplication>
#include <functional>
#include <optional>

namespace {

// Creator of the simulated application the selection is copied from; most exits expect it to be in
// front again afterwards, which is why it is ExitCase's default.
const QString kEditor = QStringLiteral("mousepad");
// This program's own creator: cases that stop while it is in front, or that refuse before giving
// focus back, expect it to stay in front.
const QString kMe = kVelloraCreator;

// One row of the exit table. The defaults describe a clean print that leaves the main window
// visible and the editor in front, so each row spells out only what differs.
struct ExitCase {
    std::string name;
    std::function<void(SimDesktop&)> arrange;
    int printCode = 0;
    // Null and empty differ here: a null value means no print at all, while an empty but non-null
    // one would demand exactly one print with empty text.
    QString printedText; // null when nothing reaches the printer
    int printedPictures = 0;
    QString message; // null when no message is shown
    bool mainVisible = true;
    QString frontAfter = kEditor;
};

// Gives gtest the case name to show for a failing parameter, instead of a byte dump of a struct
// holding a std::function.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class NoStampExits : public VelloraTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(NoStampExits, EndsAsDesignedAndGivesTheClipboardBack) {
    const ExitCase& c = GetParam();
    // Starting from the rich user Clipboard lets the final formats comparison catch any flavour
    // the job failed to restore.
    Clipboard::setMimeData(richUserClipboard());
    const Formats before = clipboardFormats();
    c.arrange(sim());
    // Only nonzero codes are scripted; rows with 0 leave the simulator's print result alone.
    if (c.printCode)
        sim().scriptPrintResult(c.printCode);

    main().NoStampButton->click();
    settle();

    if (c.printedText.isNull()) {
        EXPECT_TRUE(sim().prints().empty());
    } else {
        ASSERT_EQ(sim().prints().size(), 1u);
        EXPECT_EQ(sim().prints()[0].text, c.printedText);
        EXPECT_EQ(int(sim().prints()[0].pictures.size()), c.printedPictures);
    }
    if (c.message.isNull()) {
        // The joined list is streamed so a failure shows every unexpected message in one line.
        EXPECT_TRUE(sim().messages().isEmpty())
            << sim().messages().join(QStringLiteral("|")).toStdString();
    } else {
        // Expected text goes through the same Wording::forDesktop adaptation as the shown message,
        // and each message comes with exactly one beep.
        EXPECT_EQ(sim().messages(), QStringList{Wording::forDesktop(c.message)});
        EXPECT_EQ(sim().beeps(), 1);
    }
    EXPECT_EQ(main().isVisible(), c.mainVisible);
    EXPECT_EQ(sim().frontCreator(), c.frontAfter);
    // Formats are compared rather than text, so a restore that kept the text but dropped a rich
    // flavour still fails.
    EXPECT_EQ(clipboardFormats(), before) << "the user's Clipboard was not given back whole";
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
}

// For example, StyledText prints "Hello\rWorld", with the editor's line break turned into a
// return. PictureOnly prints one object replacement character standing for its single picture.
// PrintCancelled (-128) records the print with no message, while PrintError (-30) records it and
// shows the code in its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoStampExits,
    ::testing::Values(
        ExitCase{"StyledText",
                 [](SimDesktop& s) {
                     // Both a plain and an HTML flavour are selected; the expected print is the
                     // plain text with '\n' turned into '\r'.
                     s.selectText(kEditor, QStringLiteral("Hello\nWorld"),
                                  QStringLiteral("<p><b>Hello</b></p><p>World</p>"));
                 },
                 0, QStringLiteral("Hello\rWorld")},
        ExitCase{"PictureOnly",
                 [](SimDesktop& s) { s.app(kEditor)->selectedPicture = picture(30, 20, Qt::blue); },
                 0, QString(QChar::ObjectReplacementCharacter), 1},
        ExitCase{"NothingCopied", [](SimDesktop&) {}, 0, QString(), 0, Messages::NothingSelected,
                 false},
        ExitCase{"NeitherTextNorPicture",
                 [](SimDesktop& s) {
                     // Only a private MIME type is selected, so the copy offers neither text nor
                     // picture. Unlike an empty copy, this ends with the main window still visible
                     // and this program in front.
                     s.app(kEditor)->selection.insert(QStringLiteral("application/x-private"), "x");
                 },
                 0, QString(), 0, Messages::NothingSelected, true, kMe},
        ExitCase{"ThisApplicationInFront",
                 [](SimDesktop& s) {
                     s.selectText(kEditor, QStringLiteral("text"));
                     // With this program in front there is no other window to copy from, so the
                     // job stops with ClickWindowFirst and prints nothing.
                     s.setFront(kMe);
                 },
                 0, QString(), 0, Messages::ClickWindowFirst, true, kMe},
        ExitCase{"KeysCannotBePosted",
                 [](SimDesktop& s) {
                     s.selectText(kEditor, QStringLiteral("text"));
                     // If the copy keys cannot be posted, the job ends with CannotAskForCopy
                     // before anything is printed, and the editor stays in front.
                     s.setKeyPostingFails(true);
                 },
                 0, QString(), 0, Messages::CannotAskForCopy},
        ExitCase{"PrintCancelled",
                 [](SimDesktop& s) { s.selectText(kEditor, QStringLiteral("some text")); }, -128,
                 QStringLiteral("some text")},
        ExitCase{"PrintError",
                 [](SimDesktop& s) { s.selectText(kEditor, QStringLiteral("some text")); }, -30,
                 QStringLiteral("some text"), 0, QStringLiteral("Print Error: -30")}),
    [](const ::testing::TestParamInfo<ExitCase>& p) { return p.param.name; });

class NoStampJob : public VelloraTest {
protected:
    // Clicks and then settles, so tests using it see the job fully finished; tests that need the
    // states in between click and move the clock themselves.
    void press() {
        main().NoStampButton->click();
        settle();
    }
};

TEST_F(NoStampJob, PostsExactlyTheFourKeyCopyCommandAfterOneSecond) {
    editorSelects(QStringLiteral("abc"));
    main().NoStampButton->click();
    // One millisecond short of a second, no key may have been posted yet.
    clock.advance(999);
    EXPECT_TRUE(sim().postedKeys().isEmpty());
    clock.advance(1);
    // At exactly 1000 ms the four events appear in down/up order, and nothing is printed until
    // another 1000 ms pass, two seconds after the click.
    EXPECT_EQ(sim().postedKeys(),
              (QStringList{"Command down", "C 8 down", "C 8 up", "Command up"}));
    EXPECT_TRUE(sim().prints().empty());
    clock.advance(1000);
    ASSERT_EQ(sim().prints().size(), 1u);
    // The job remembers the editor's window as the user window it copied from.
    EXPECT_EQ(session().userWindow.window().creator(), kEditor);
}

// A job works on what it is handed, not on the main window's jobs.
TEST_F(NoStampJob, AJobWorksOnTheContextItIsHanded) {
    Clipboard::setMimeData(richUserClipboard());
    const Formats before = clipboardFormats();
    editorSelects(QStringLiteral("the selection"));
    // A separate Session and JobContext are used so the checks can show that results land only in
    // the handed context.
    Session own;
    JobContext context(own);
    QWidget palette;
    SelectionJob job(SelectionJob::Kind::NoStamp, context, palette, nullptr);
    // It stays empty unless finished is emitted, so comparing it to Printed also proves the signal
    // fired.
    std::optional<SelectionJob::Exit> exit;
    QObject::connect(&job, &SelectionJob::finished, [&exit](SelectionJob::Exit e) { exit = e; });

    job.start();
    settle();
    EXPECT_EQ(exit, SelectionJob::Exit::Printed);
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("the selection"));
    EXPECT_EQ(context.lastText, QStringLiteral("the selection"));
    EXPECT_EQ(own.userWindow.window().creator(), kEditor);
    // The main window's context and the shared session see none of the job: no last text and no
    // user window.
    EXPECT_TRUE(jobs().context().lastText.isEmpty());
    EXPECT_TRUE(session().userWindow.window().isNone());
    EXPECT_EQ(clipboardFormats(), before);
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
}

TEST_F(NoStampJob, RefusesARepeatAndPrintsTheRetryRightAfter) {
    editorSelects(QStringLiteral("Same Paragraph"));
    press();
    ASSERT_EQ(sim().prints().size(), 1u);
    // The repeat check ignores letter case, so this second press is refused with Repeat and prints
    // nothing.
    editorSelects(QStringLiteral("same paragraph")); // letter case does not make it new
    press();
    EXPECT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().messages(), QStringList{Messages::Repeat});
    // A refused repeat sets the last text to "1", so the retry right after no longer matches and
    // prints as the second job.
    EXPECT_EQ(jobs().context().lastText, QStringLiteral("1"));
    EXPECT_EQ(sim().frontCreator(), kEditor);
    press();
    EXPECT_EQ(sim().prints().size(), 2u);
}

// A Clipboard holding just "1" is neither saved nor emptied at the start. The fresh copy is still
// printed, and "1" is there afterwards.
TEST_F(NoStampJob, AClipboardOfExactlyOneIsNeitherSavedNorEmptiedAndComesBack) {
    Clipboard::setText(QStringLiteral("1"));
    editorSelects(QStringLiteral("printed"));
    main().NoStampButton->click();
    // Checked before settle, while the job is still waiting between click and copy.
    EXPECT_EQ(Clipboard::text(), QStringLiteral("1")) << "a Clipboard of \"1\" is not emptied";
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("printed"));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("1"));
}

// The pointer passed over the printer icon earlier and stashed the Clipboard of then.
TEST_F(NoStampJob, AnEarlierStashDoesNotComeBackWithTheUsersClipboard) {
    // Runs once with ordinary text and once with "1", the value the job leaves unsaved. Neither
    // may bring back the text stashed by the earlier hover.
    for (const char* now : {"user text", "1"}) {
        SCOPED_TRACE(now);
        Clipboard::setText(QStringLiteral("copied before"));
        // Entering the printer icon stashes "copied before"; the Clipboard is then changed so that
        // a stale stash coming back would show.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(main().PrinterIconButton, &enter);
        Clipboard::setText(QString::fromLatin1(now));
        editorSelects(QStringLiteral("printed ") + QString::fromLatin1(now));
        press();
        EXPECT_EQ(Clipboard::text(), QString::fromLatin1(now));
    }
    EXPECT_EQ(sim().prints().size(), 2u);
}

// Styled text deeply nested in tables, as a web page's layout copies: laying it out in a narrow
// field costs time that doubles with every level.
QString nestedTables(int depth) {
    // Opens one table and a labelled cell per level, puts the innermost word, then closes as many
    // levels. At depth 2 that is "level 0" and "level 1" around "innermost".
    QString html;
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("<table><tr><td>level %1</td><td>").arg(i);
    html += QStringLiteral("innermost");
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

TEST_F(NoStampJob, KeepsTheUsersClipboardAsItsBytesAndGivesThemBack) {
    struct Case {
        const char* name;
        std::function<QMimeData*()> users;
    };
    // Each case replaces the Clipboard with a different kind of content; after printing, the same
    // formats must be back.
    const Case cases[] = {{"rich", [] { return richUserClipboard(); }},
                          {"nested tables only",
                           [] {
                               auto* d = new QMimeData;
                               // At 25 levels the layout cost, doubling with every level, is about
                               // 2^25 times that of a single level. The job has to keep these
                               // bytes without laying them out.
                               d->setHtml(nestedTables(25));
                               return d;
                           }},
                          {"large text", [] {
                               auto* d = new QMimeData;
                               // 5 * 1024 * 1024 = 5,242,880 characters of text.
                               d->setText(QString(5 * 1024 * 1024, QLatin1Char('x')));
                               return d;
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clipboard::setMimeData(c.users());
        const Formats before = clipboardFormats();
        editorSelects(QStringLiteral("printed ") + QString::fromLatin1(c.name));
        main().NoStampButton->click();
        // Right after the click the job has emptied the Clipboard, which then offers text that is
        // an empty string.
        EXPECT_TRUE(Clipboard::offersText() && Clipboard::text().isEmpty());
        settle();
        ASSERT_FALSE(sim().prints().empty());
        // Prints pile up across cases, so the latest one is the one this case made.
        EXPECT_EQ(sim().prints().back().text, QStringLiteral("printed ") + c.name);
        EXPECT_EQ(clipboardFormats(), before);
    }
}

TEST_F(NoStampJob, AClipboardOwnerThatDoesNotAnswerEndsTheJobAndLeavesTheClipboardAlone) {
    auto* users = new QMimeData;
    users->setText(QStringLiteral("held by a frozen program"));
    // The simulated owner hangs while holding this data, so the job cannot read the Clipboard to
    // save it.
    sim().clipboardOwnerHangsWith(users);
    editorSelects(QStringLiteral("never printed"));
    press();
    EXPECT_EQ(sim().messages(), QStringList{Wording::forDesktop(Messages::ClipboardUnreadable)});
    EXPECT_EQ(sim().beeps(), 1);
    // Giving up must come before the copy keys are posted, and the hung owner's text must remain
    // on the Clipboard.
    EXPECT_TRUE(sim().postedKeys().isEmpty()) << "the copy command was posted";
    EXPECT_TRUE(sim().prints().empty());
    EXPECT_EQ(Clipboard::text(), QStringLiteral("held by a frozen program"));
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
}

TEST_F(NoStampJob, PlainTextTakesTheFieldStyleAndGenevaAfterTheFirstJob) {
    editorSelects(QStringLiteral("first"));
    press();
    editorSelects(QStringLiteral("second"));
    press();
    ASSERT_EQ(sim().prints().size(), 2u);
    // The first plain-text print keeps the field's default family; from the second job on, plain
    // text gets a 12 point black run in the other family.
    EXPECT_EQ(sim().prints()[0].runs.at(0).family, QStringLiteral("Lucida Grande"));
    EXPECT_EQ(sim().prints()[1].runs.at(0).family, QStringLiteral("Geneva"));
    EXPECT_EQ(sim().prints()[1].runs.at(0).pointSize, 12);
    EXPECT_EQ(sim().prints()[1].runs.at(0).color, QColor(Qt::black));
}

TEST_F(NoStampJob, KeepsTheCopiedStyles) {
    // The HTML flavour carries the styles: size 20 pt, colour red and weight 700, which the
    // printed run shows as bold.
    editorSelects(QStringLiteral("Big red"),
                  QStringLiteral("<span style=\"font-size:20pt; color:#ff0000; font-weight:700\">"
                                 "Big red</span>"));
    press();
    ASSERT_EQ(sim().prints().size(), 1u);
    const auto& run = sim().prints()[0].runs.at(0);
    EXPECT_TRUE(run.bold);
    EXPECT_EQ(run.pointSize, 20);
    EXPECT_EQ(run.color, QColor(Qt::red));
}

TEST_F(NoStampJob, ACopyThatArrivesLateReportsNothingSelected) {
    editorSelects(QStringLiteral("slow"));
    // The keys are posted at one second and the Clipboard is read at two, so a copy that arrives
    // 1500 ms after the keys is not there yet and the job reports NothingSelected.
    sim().app(kEditor)->copyDelayMs = 1500;
    press();
    EXPECT_TRUE(sim().prints().empty());
    EXPECT_EQ(sim().messages(), QStringList{Messages::NothingSelected});
}

} // namespace
