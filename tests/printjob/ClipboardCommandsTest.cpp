/*
 * Tests the main palette's clipboard commands against the simulated desktop: printing text and
 * pictures, the empty and failing cases, and what Clear leaves on the Clipboard. A parameterized
 * suite then makes the Clipboard's owner hang and runs each action that reads the Clipboard. For
 * each action it checks through the simulator that every read was bounded, that the Clipboard's
 * data object and the PrintBoard file are unchanged, and that nothing was printed.
 */
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/StyledTextField.h"
#include "platform/Wording.h"
#include "printjob/Messages.h"

#include <QFile>
#include <QMimeData>
#include <functional>

namespace {

class ClipboardFunctions : public VelloraTest {
protected:
    void print() { main().PrintClipboardPushButton->click(); }
};

TEST_F(ClipboardFunctions, PrintsTextAndPicturesAndLeavesTheClipboardAsItWas) {
    Clipboard::setMimeData(richUserClipboard());
    const Formats before = clipboardFormats();
    print();
    print(); // no repeat check here
    ASSERT_EQ(sim().prints().size(), 2u);
    EXPECT_EQ(sim().prints()[1].text, QStringLiteral("the user's own text\rsecond line"));
    EXPECT_EQ(clipboardFormats(), before);
    EXPECT_EQ(sim().frontCreator(), kVelloraCreator)
        << "the user's application is not brought back";

    Clipboard::setPicture(picture(20, 10, Qt::magenta));
    print();
    EXPECT_EQ(sim().prints().back().pictures.size(), 1u);
}

TEST_F(ClipboardFunctions, AnEmptyClipboardGetsTheMessageAndAnErrorHasNoBeep) {
    print();
    EXPECT_TRUE(sim().prints().empty());
    EXPECT_EQ(sim().messages(), QStringList{Wording::forDesktop(Messages::EmptyClipboardPrint)});
    EXPECT_EQ(sim().beeps(), 1);

    sim().clearRecord();
    Clipboard::setText(QStringLiteral("x"));
    // The next print is scripted to report -108, and the message shows that code; unlike the empty
    // case, it comes with no beep.
    sim().scriptPrintResult(-108);
    print();
    EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("Printing Error: -108")});
    EXPECT_EQ(sim().beeps(), 0);
}

TEST_F(ClipboardFunctions, ClearLeavesAnEmptyTextThatPrintsAsAnEmptyPage) {
    Clipboard::setMimeData(richUserClipboard());
    main().ClearClipboardPushButton->click();
    // Clear leaves a text format holding an empty string and no picture, so printing still goes
    // ahead and gives one page with empty text.
    EXPECT_TRUE(Clipboard::offersText());
    EXPECT_TRUE(Clipboard::text().isEmpty());
    EXPECT_FALSE(Clipboard::offersPicture());
    print();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].text.isEmpty());
}

struct HungOwnerCase {
    std::string name;
    std::function<void(MainPalette&, SimDesktop&)> act;
    bool says; // whether the user is told; passing over the icon asks for nothing
};

// Gives gtest the case name to show whenever it prints a parameter in test output.
void PrintTo(const HungOwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class HungClipboardOwner : public VelloraTest,
                           public ::testing::WithParamInterface<HungOwnerCase> {};

TEST_P(HungClipboardOwner, ReadsOnlyWithinTheBoundAndChangesNothing) {
    const HungOwnerCase& c = GetParam();
    QFile board(resources() + QStringLiteral("/PrintBoard"));
    // A missing board file reads as empty bytes, so the before-and-after comparison also covers a
    // board that does not exist.
    const QByteArray boardBefore = board.open(QIODevice::ReadOnly) ? board.readAll() : QByteArray();
    board.close();
    auto* users = new QMimeData;
    users->setText(QStringLiteral("held by a frozen program"));
    sim().clipboardOwnerHangsWith(users);
    // held keeps the Clipboard's data object itself, so the check after acting detects any
    // replacement, even one with the same content.
    const QMimeData* held = Clipboard::mimeData();

    c.act(main(), sim());
    // settle lets work queued by the action finish before anything is checked.
    settle();

    EXPECT_EQ(sim().unboundedReadsOfHungClipboard(), 0)
        << "the Clipboard was read without a bound; a frozen owner would freeze Vellora";
    if (c.says) {
        EXPECT_EQ(sim().messages(),
                  QStringList{Wording::forDesktop(Messages::ClipboardUnreadable)});
        EXPECT_EQ(sim().beeps(), 1);
    } else {
        EXPECT_TRUE(sim().messages().isEmpty());
        EXPECT_EQ(sim().beeps(), 0);
    }
    EXPECT_TRUE(sim().prints().empty());
    EXPECT_EQ(Clipboard::mimeData(), held) << "the Clipboard was replaced";
    const QByteArray boardAfter = board.open(QIODevice::ReadOnly) ? board.readAll() : QByteArray();
    EXPECT_EQ(boardAfter, boardBefore) << "the PrintBoard changed";
}

// Test names are taken from each case's name, which gtest requires to contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, HungClipboardOwner,
    ::testing::Values(
        HungOwnerCase{
            "SaveToPrintBoard",
            [](MainPalette& w, SimDesktop&) { w.ClipboardToPrintBoardPushButton->click(); }, true},
        HungOwnerCase{"PrintClipboard",
                      [](MainPalette& w, SimDesktop&) { w.PrintClipboardPushButton->click(); },
                      true},
        HungOwnerCase{"CtrlClickOnThePrinterIcon",
                      [](MainPalette& w, SimDesktop& s) {
                          // The command key is held during the click, so the icon receives it as a
                          // Ctrl-click.
                          s.setCommandKey(true);
                          w.PrinterIconButton->click();
                      },
                      true},
        HungOwnerCase{"PointerOverThePrinterIcon",
                      [](MainPalette& w, SimDesktop&) { Q_EMIT w.PrinterIconButton->MouseEnter(); },
                      false},
        HungOwnerCase{"CanPaste",
                      [](MainPalette&, SimDesktop&) {
                          StyledTextField field(QStringLiteral("field"), QStringLiteral("Geneva"),
                                                12);
                          // CanPaste must return false while the owner hangs, and the bounded-read
                          // check above must still hold for it.
                          EXPECT_FALSE(field.CanPaste());
                      },
                      false}),
    [](const auto& p) { return p.param.name; });

} // namespace
