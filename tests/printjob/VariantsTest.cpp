/*
 * Tests of the print-job variants (the standalone Page Setup button, the Page Setup and stamp
 * buttons) run against the simulated desktop. Each test starts with a rich user Clipboard whose
 * formats are kept in before, and with text selected in the editor. press clicks a palette button
 * and settles, so that the job has run to its end before anything is checked. kinds reduces the
 * simulator's event log to its Page Setup and Print dialogs, so that their order can be compared
 * with a short vector.
 */
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/StyledTextField.h"
#include "platform/Wording.h"
#include "printjob/ClipboardLoan.h"
#include "printjob/Messages.h"
#include "printjob/Stamp.h"

namespace {

class PrintVariants : public VelloraTest {
protected:
    // The formats are recorded only after the rich Clipboard is set, so every test can check that
    // the user's Clipboard comes back format for format. The selection is made last, so the first
    // press has something to copy.
    void SetUp() override {
        VelloraTest::SetUp();
        Clipboard::setMimeData(richUserClipboard());
        before = clipboardFormats();
        editorSelects(QStringLiteral("the selection"));
    }
    // Without settle the job would still be under way when the test reads prints, messages or the
    // Clipboard.
    void press(PaletteButton* button) {
        button->click();
        settle();
    }
    // Every other kind of event is dropped, so only the order of the dialogs is compared.
    std::vector<SimDesktop::EventKind> kinds() {
        std::vector<SimDesktop::EventKind> out;
        for (const auto& e : sim().events())
            if (e.kind == SimDesktop::EventKind::PageSetup ||
                e.kind == SimDesktop::EventKind::Print)
                out.push_back(e.kind);
        return out;
    }
    Formats before;
};

// The layout chosen by the standalone button (A5, landscape, 10 mm margins) must be kept and used
// later: the button prints nothing and leaves Vellora in front, and the next No Stamp print
// carries an equivalent layout.
TEST_F(PrintVariants, TheStandalonePageSetupIsUsedByEveryLaterPrintOfThePrintField) {
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                         QMarginsF(10, 10, 10, 10));
    sim().setPageSetupChoice(a5);
    press(main().PageSetUpPushButton);
    EXPECT_TRUE(sim().prints().empty()) << "the button alone prints nothing";
    EXPECT_EQ(sim().frontCreator(), kVelloraCreator);
    editorSelects(QStringLiteral("the selection"));
    press(main().NoStampButton);
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].layout.isEquivalentTo(a5));
}

TEST_F(PrintVariants, APageSetupErrorStopsTheJobWithTheClipboardBack) {
    // Both Page Setup buttons get the same scripted error of -50. Each must show it with its
    // number and beep once, and it must not print. It must also give the Clipboard back, leave the
    // editor in front and leave no loan outstanding.
    for (PaletteButton* b : {main().NoStampPageSetupButton, main().DateStampPageSetupButton}) {
        SCOPED_TRACE(b->objectName().toStdString());
        sim().clearRecord();
        sim().scriptPageSetupResult(-50);
        // Selecting the button's own name gives each round different text.
        editorSelects(b->objectName());
        press(b);
        EXPECT_TRUE(sim().prints().empty());
        EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("Page Setup Error: -50")});
        EXPECT_EQ(sim().beeps(), 1);
        EXPECT_EQ(clipboardFormats(), before);
        EXPECT_EQ(sim().frontCreator(), QStringLiteral("mousepad"));
        EXPECT_FALSE(ClipboardLoan::anyOutstanding());
    }
}

// A Page Setup result of -128 is not an error here: the Print dialog still follows it, the
// selection prints and no message is shown.
TEST_F(PrintVariants, ACancelledPageSetupStillShowsThePrintDialog) {
    sim().scriptPageSetupResult(-128);
    press(main().NoStampPageSetupButton);
    EXPECT_EQ(kinds(),
              (std::vector{SimDesktop::EventKind::PageSetup, SimDesktop::EventKind::Print}));
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("the selection"));
    EXPECT_TRUE(sim().messages().isEmpty());
    EXPECT_EQ(clipboardFormats(), before);
}

// The stamp job's text ends with the separator and the No Stamp job after it has none. After a
// print that failed with -1, the next stamp job's text holds exactly one separator, so nothing
// carries over from the failed job.
TEST_F(PrintVariants, ThePageSetupStampJobPrintsItsStampAndTheNextNoStampJobNone) {
    press(main().DateStampPageSetupButton);
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].text.endsWith(Stamp::PrintSeparator));
    editorSelects(QStringLiteral("plain one"));
    press(main().NoStampButton);
    ASSERT_EQ(sim().prints().size(), 2u);
    EXPECT_EQ(sim().prints()[1].text, QStringLiteral("plain one"));
    // A print error is told, and the next stamp is the next job's own.
    editorSelects(QStringLiteral("third"));
    sim().scriptPrintResult(-1);
    press(main().DateStampPageSetupButton);
    EXPECT_EQ(sim().messages().last(), QStringLiteral("Print Error: -1"));
    editorSelects(QStringLiteral("fourth"));
    press(main().DateStampButton);
    ASSERT_EQ(sim().prints().size(), 4u);
    EXPECT_EQ(sim().prints()[3].text.count(Stamp::PrintSeparator), 1);
}

// With an empty selection every button tells NothingSelected and leaves the editor in front and
// the Clipboard as it was. Only No Stamp hides the main window, which is shown again at the start
// of each round.
TEST_F(PrintVariants, OnlyTheOneCopyNoStampJobHidesTheWindowWhenNothingIsCopied) {
    for (PaletteButton* b : {main().DateStampButton, main().NoStampPageSetupButton,
                             main().DateStampPageSetupButton, main().NoStampButton}) {
        SCOPED_TRACE(b->objectName().toStdString());
        main().show();
        sim().clearRecord();
        sim().selectText(QStringLiteral("mousepad"), QString());
        sim().app(QStringLiteral("mousepad"))->selection.clear();
        press(b);
        EXPECT_EQ(sim().messages(), QStringList{Wording::forDesktop(Messages::NothingSelected)});
        EXPECT_EQ(main().isVisible(), b != main().NoStampButton);
        EXPECT_EQ(sim().frontCreator(), QStringLiteral("mousepad"));
        EXPECT_EQ(clipboardFormats(), before);
    }
}

} // namespace
