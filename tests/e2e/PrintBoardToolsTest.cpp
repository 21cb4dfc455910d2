/*
 * Tests the PrintBoard's own tools end to end: the board opens from the palette and is moved clear
 * of the palette, then typing, undo, Find and Print Selection are used in that order. Find's
 * selection is checked by copying it, which overwrites the Clipboard, so the user's Clipboard is
 * set again before the print and must come back afterwards.
 */
#include "E2eTest.h"

namespace {

const QString kBoardTitle = QStringLiteral("PrintBoard: Collect Info You Want to Print");

// The board's controls, in its client area.
const QRect kBoardText(-1, 128, 302, 200);
const QRect kPrintSelection(135, 38, 94, 20);
const QRect kFind(39, 70, 56, 20);

class PrintBoardToolsE2e : public E2eTest {
protected:
    // Control rectangles are in client-area coordinates; e.g. kFind's centre is (66, 79), added to
    // the board's client origin.
    void clickBoard(PrivateDesktop::WindowId board, const QRect& control) {
        desk.click(desk.clientGeometry(board).topLeft() + control.center());
    }
};

TEST_F(PrintBoardToolsE2e, TypingIsUndoneFindSelectsAndPrintSelectionPrintsOnlyIt) {
    clickPalette(PaletteControls::OpenPrintBoard);
    const PrivateDesktop::WindowId board = waitForVelloraWindow(kBoardTitle);
    ASSERT_NE(board, 0u) << "the PrintBoard did not open";
    // Out from under the palette, which stays above it.
    desk.xdotool({QStringLiteral("windowmove"), QString::number(board), QStringLiteral("40"),
                  QStringLiteral("60")});
    // Waits until the board's client area lies left of 200 before clicking into it, so the clicks
    // land on the moved window.
    ASSERT_TRUE(waitUntil([&] { return desk.clientGeometry(board).left() < 200; }, 5000));
    ASSERT_TRUE(desk.activate(board));
    clickBoard(board, kBoardText);
    desk.type(QStringLiteral("scratch words"));
    ASSERT_EQ(wholeTextOf(board), QStringLiteral("scratch words"));

    desk.key(QStringLiteral("ctrl+z"));
    desk.type(QStringLiteral("one two three four"));
    EXPECT_EQ(wholeTextOf(board), QStringLiteral("one two three four"))
        << "Ctrl+Z did not take the first typing away";

    clickBoard(board, kFind);
    const PrivateDesktop::WindowId find = waitForVelloraWindow(QStringLiteral("Find Window"));
    ASSERT_NE(find, 0u) << "the Find window did not open";
    ASSERT_TRUE(desk.activate(find));
    desk.type(QStringLiteral("two three"));
    desk.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return desk.windowName(find).isEmpty(); }, 10000))
        << "the Find window stayed open";

    ASSERT_TRUE(desk.activate(board));
    // A known value first, so that a copy that did nothing cannot pass on an earlier Clipboard.
    ASSERT_TRUE(desk.setClipboard(QStringLiteral("mine")));
    desk.key(QStringLiteral("ctrl+c"));
    EXPECT_TRUE(waitUntil([&] { return desk.clipboard() == QLatin1String("two three"); }, 5000))
        << "Find did not select the words; the Clipboard holds " << desk.clipboard().toStdString();

    // A value distinct from the selection, so that getting it back shows the job restored it
    // rather than leaving the print's copy.
    ASSERT_TRUE(desk.setClipboard(QStringLiteral("the user's")));
    const QSet<QString> before = pdfFiles();
    clickBoard(board, kPrintSelection);
    EXPECT_EQ(printThroughTheDialog(before), QStringList{QStringLiteral("two three")});
    expectClipboardBack(QStringLiteral("the user's"));
}

} // namespace
