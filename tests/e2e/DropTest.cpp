/*
 * Checks drops onto the palette: text dragged from the editor or the browser, and files dragged
 * from a helper window that acts as a file manager, must print or land on the PrintBoard while the
 * user's Clipboard comes back as it was. Each test sets the Clipboard first, selects with ctrl+a,
 * records the existing PDFs and drags with the desktop's drag helper. It then reads the printed
 * page back through printThroughTheDialog. The fixtures differ only in what they write into the
 * resources folder or the home folder, and in the editor's arguments, before the program under
 * test starts.
 */
#include "E2eTest.h"

#include <QFile>
#include <QUrl>

namespace {

// Short lines, enough of them that the grab point lies on the text whether or not the editor
// shows its warning bar for root above the document.
const QString kLines = QStringLiteral("Seven quick zebras jump\n"
                                      "over the lazy brown dog\n"
                                      "while the river runs\n"
                                      "under the old bridge\n"
                                      "and the mill wheel turns\n"
                                      "through the long evening");
// An offset from the editor's content top-left corner, added to clientGeometry at each drag.
const QPoint kOnTheEditorsText(40, 90);
// Holds a non-ASCII character, so the comparisons also check that non-ASCII text comes back
// unchanged.
const QString kUsersClipboard = QStringLiteral("The user's own Clipboard: caf\u00e9 au lait");

using EditorDrop = E2eTest;

// The drop must print the selected lines, give back both the Clipboard and activation to the
// editor, and leave the editor's text in place.
TEST_F(EditorDrop, TextDraggedOntoThePrinterIconIsPrintedAndTheEditorKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kLines));
    // Set before the drop so that expectGivenBack can check it returns.
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();

    desk.drag(desk.clientGeometry(editorWindow).topLeft() + kOnTheEditorsText,
              onPalette(PaletteControls::PrinterIcon));

    EXPECT_EQ(printThroughTheDialog(before), kLines.split(QLatin1Char('\n')));
    expectGivenBack(kUsersClipboard);
    // A move would take the selection out of the editor, so comparing all of its text tells a copy
    // from a move.
    EXPECT_EQ(editorText(), kLines) << "the drop moved the text instead of copying it";
}

// A drop moves nothing through the Clipboard: the program that owned it before the drop still
// owns it afterwards, with its content.
TEST_F(EditorDrop, TheClipboardsOwnerStillOwnsItAfterADrop) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kLines));
    // A helper process takes the Clipboard with this text and logs "owned" once it holds it, which
    // the wait below looks for.
    QProcess* owner = desk.launch(QStringLiteral(X11_CLIPBOARD_OWNER),
                                  {kUsersClipboard, QStringLiteral("2"), QStringLiteral("0")});
    ASSERT_TRUE(owner);
    ASSERT_TRUE(waitUntil([&] { return PrivateDesktop::logOf(owner).startsWith("owned"); }, 5000))
        << "the owner did not take the Clipboard";
    // The editor is made active again before ctrl+a so that the keys reach it.
    ASSERT_TRUE(desk.activate(editorWindow));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();

    desk.drag(desk.clientGeometry(editorWindow).topLeft() + kOnTheEditorsText,
              onPalette(PaletteControls::PrinterIcon));

    EXPECT_EQ(printThroughTheDialog(before), kLines.split(QLatin1Char('\n')));
    // The owner still running after one second means it kept the Clipboard; if it had exited,
    // waitForFinished would return true.
    EXPECT_FALSE(owner->waitForFinished(1000)) << "the owner lost the Clipboard";
    // Reads the UTF-8 target's raw bytes, so the comparison is byte for byte.
    EXPECT_EQ(desk.clipboardBytes(QStringLiteral("UTF8_STRING")), kUsersClipboard.toUtf8());
}

class BrowserDrop : public BrowserE2eTest {
protected:
    // Runs from velloraProgram before the program starts, writing the one-line preference that
    // these tests need for a stamped print.
    void prepareResources(const QString& folder) override {
        QFile preference(folder + QStringLiteral("/Vellora DnD"));
        ASSERT_TRUE(preference.open(QIODevice::WriteOnly | QIODevice::Truncate));
        preference.write("With Stamp\n");
    }
};

// The drop's source is the browser active under it: the stamp carries the page's address.
TEST_F(BrowserDrop, TextDraggedFromTheBrowserIsStampedWithThePageAddress) {
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();
    // Stamps carry whole seconds, so the lower bound allows one second before this moment.
    const QDateTime dragged = QDateTime::currentDateTime();

    desk.drag(desk.clientGeometry(editorWindow).topLeft() + pageTextPoint(),
              onPalette(PaletteControls::PrinterIcon));

    const QStringList page = printThroughTheDialog(before);
    // Five lines: the page text, a blank, the page address, a blank and the stamp.
    ASSERT_EQ(page.size(), 5) << page.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page.mid(0, 4), QStringList({kPageText, QString(), pageAddress(), QString()}));
    // stampMoment returns an invalid QDateTime when the last line is not a stamp.
    const QDateTime moment = stampMoment(page.back());
    EXPECT_TRUE(moment.isValid()) << page.back().toStdString();
    EXPECT_GE(moment, dragged.addSecs(-1));
    EXPECT_LE(moment, QDateTime::currentDateTime());
    expectGivenBack(kUsersClipboard);
}

// The user copied from another page of the browser before dragging from this one, so the
// Clipboard names that other page.
class BrowserDropAfterACopy : public BrowserDrop {
protected:
    // Appends the other page after the first page's address, so the browser opens it as a second
    // tab.
    QStringList editorArguments() const override {
        return BrowserDrop::editorArguments() << otherPageAddress();
    }
    // Writes other.html beside page.html before the browser starts.
    void prepareHome() override {
        BrowserDrop::prepareHome();
        QFile page(desk.home() + QStringLiteral("/other.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Other Page</title>"
                   "</head><body><p>Words on another page</p></body></html>");
    }
    QString otherPageAddress() const {
        return QUrl::fromLocalFile(desk.home() + QStringLiteral("/other.html")).toString();
    }
};

// Copies on the other page, returns to the first and drags from there; the stamp must name the
// dragged page, and the Clipboard must come back as the copy left it.
TEST_F(BrowserDropAfterACopy, TheStampNamesTheDraggedPageNotTheCopiedOne) {
    // The second tab holds the other page: copy there, then go back to the first.
    desk.key(QStringLiteral("ctrl+2"));
    ASSERT_TRUE(waitUntil(
        [&] { return desk.windowName(editorWindow).startsWith(QStringLiteral("Other Page")); },
        10000))
        << desk.windowName(editorWindow).toStdString();
    // The placeholder ensures that the wait below only succeeds once the copy has replaced it.
    ASSERT_TRUE(desk.setClipboard(QStringLiteral("placeholder")));
    desk.key(QStringLiteral("ctrl+a ctrl+c"));
    ASSERT_TRUE(waitUntil(
        [&] { return desk.clipboard().contains(QStringLiteral("Words on another page")); }, 5000));
    // The copy's exact text, not only the words checked above, is what must come back after the
    // drop.
    const QString copied = desk.clipboard();
    desk.key(QStringLiteral("ctrl+1"));
    ASSERT_TRUE(waitUntil(
        [&] { return desk.windowName(editorWindow).startsWith(QStringLiteral("Zebra Page")); },
        10000));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();

    desk.drag(desk.clientGeometry(editorWindow).topLeft() + pageTextPoint(),
              onPalette(PaletteControls::PrinterIcon));

    const QStringList page = printThroughTheDialog(before);
    ASSERT_EQ(page.size(), 5) << page.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page.mid(0, 4), QStringList({kPageText, QString(), pageAddress(), QString()}));
    expectGivenBack(copied);
}

// Seeds the PrintBoard file with one entry, so a drop has to add after it rather than replace it.
class FileDrop : public E2eTest {
protected:
    void prepareResources(const QString& folder) override {
        QFile board(folder + QStringLiteral("/PrintBoard"));
        ASSERT_TRUE(board.open(QIODevice::WriteOnly));
        board.write("<!DOCTYPE html><html><body><p>Earlier entry</p></body></html>");
    }
    // Writes a file into the home folder and shows a window that drags it as a file manager
    // does, out of the palette's way; returns the window, or 0.
    PrivateDesktop::WindowId dragSourceFor(const QString& name, const QByteArray& content) {
        // Returns 0 on any failure: a short write, no launch, no window within 10 seconds, or no
        // move within 5 seconds.
        const QString file = desk.home() + QLatin1Char('/') + name;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return 0;
        out.close();
        if (!desk.launch(QStringLiteral(DRAG_SOURCE), {file}))
            return 0;
        const PrivateDesktop::WindowId window =
            desk.waitForWindow(QStringLiteral("e2e_drag_source"), 10000);
        if (window == 0)
            return 0;
        desk.xdotool({QStringLiteral("windowmove"), QString::number(window), QStringLiteral("40"),
                      QStringLiteral("620")});
        return waitUntil([&] { return desk.clientGeometry(window).top() >= 620; }, 5000) ? window
                                                                                         : 0;
    }
};

// The dropped file's text goes at the end of the board file without the board being open.
TEST_F(FileDrop, ATextFileDraggedOntoOpenPrintBoardLandsAtTheEndOfThePrintBoard) {
    const PrivateDesktop::WindowId sourceWindow =
        dragSourceFor(QStringLiteral("notes.txt"), "Words from a text file\nand its second line");
    ASSERT_NE(sourceWindow, 0u);
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));

    desk.drag(desk.clientGeometry(sourceWindow).center(),
              onPalette(PaletteControls::OpenPrintBoard));

    // The drop adds to the closed board and leaves it closed; the user opens it to look.
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile board(resourcesFolder() + QStringLiteral("/PrintBoard"));
            return board.open(QIODevice::ReadOnly) && board.readAll().contains("second line");
        },
        10000))
        << "nothing was added to the PrintBoard file";
    expectClipboardBack(kUsersClipboard);
    clickPalette(PaletteControls::OpenPrintBoard);
    const PrivateDesktop::WindowId board =
        waitForVelloraWindow(QStringLiteral("PrintBoard: Collect Info You Want to Print"));
    ASSERT_NE(board, 0u) << "the PrintBoard did not open";
    // The earlier paragraph ends without a newline, so the dropped text follows it directly; the
    // two newlines at the end come back from the board's copied text.
    EXPECT_EQ(wholeTextOf(board),
              QStringLiteral("Earlier entryWords from a text file\nand its second line\n\n"));
}

// A text file is text whatever its name ends with.
TEST_F(FileDrop, AMarkdownFileDraggedOntoThePrinterIconIsPrinted) {
    // Printed lines pass through pageLinesOf, which keeps the blank line after the heading and
    // drops the empty line left by the file's final newline.
    const PrivateDesktop::WindowId sourceWindow =
        dragSourceFor(QStringLiteral("plan.md"), "# Plan\n\n- buy *paint*\n- mend the fence\n");
    ASSERT_NE(sourceWindow, 0u);
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    const QSet<QString> before = pdfFiles();

    desk.drag(desk.clientGeometry(sourceWindow).center(), onPalette(PaletteControls::PrinterIcon));

    EXPECT_EQ(printThroughTheDialog(before),
              QStringList({QStringLiteral("# Plan"), QString(), QStringLiteral("- buy *paint*"),
                           QStringLiteral("- mend the fence")}));
    expectClipboardBack(kUsersClipboard);
}

} // namespace
