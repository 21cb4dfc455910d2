/*
 * Runs the program on a private X desktop next to an editor and checks that its palette jobs cope
 * with whatever the user's Clipboard holds: very large text, deeply nested HTML, HTML naming a
 * FIFO and a device, an owner that has stopped answering, and a Clipboard the program owns itself
 * after a copy in its note window. The printing tests type a paragraph into the editor, select it,
 * click a palette control, wait up to kJobMs for the Print dialog and confirm it with Return. They
 * then read the new PDF's text and check that the Clipboard comes back as the user left it. The
 * tests that expect nothing printed compare the set of PDF files before and after.
 */
#include "E2eTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace {

// The editor text each printing test selects and expects to find in the PDF.
const QString kParagraph = QStringLiteral("Seven quick zebras jump over the lazy brown dog");

// How long a job may take from the click to its Print dialog: the two one-second timers and
// a little more. A Clipboard laid out or read format by format takes minutes.
constexpr int kJobMs = 8000;

// Builds depth nested one-row tables with "innermost" in the deepest cell; nestedTables(2) opens a
// table for level 0, opens one for level 1 inside its second cell, and then closes both.
QString nestedTables(int depth) {
    QString html;
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("<table border=\"1\"><tr><td>level %1</td><td>").arg(i);
    html += QStringLiteral("innermost");
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

// What a web page may leave on the Clipboard: HTML without plain text whose backgrounds and
// style sheets name a FIFO, which blocks whoever opens it, and a device, which is read until
// memory runs out.
QString htmlNamingAFifoAndADevice() {
    // Static, so the folder and its FIFO last until the program ends and later calls reuse the
    // FIFO made by the first; mkfifo's result is not checked.
    static QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    if (!QFileInfo::exists(fifo))
        mkfifo(QFile::encodeName(fifo).constData(), 0600);
    return QStringLiteral("<table background=\"%1\"><tr><td style=\"background:url(/dev/zero)\">"
                          "cell</td></tr></table><style>@import url(%1);</style>")
        .arg(fifo);
}

// One Clipboard case: the test name, the X target, and a function that builds the content when the
// test runs.
struct UsersClipboard {
    std::string name;
    QString target; // the X target it is offered and checked under
    std::function<QString()> content;
};

void PrintTo(const UsersClipboard& c, std::ostream* os) {
    *os << c.name;
}

class HeavyClipboard : public E2eTest, public ::testing::WithParamInterface<UsersClipboard> {};

TEST_P(HeavyClipboard, NoStampPrintsTheSelectionSoonAndGivesTheClipboardBackByteForByte) {
    const UsersClipboard& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    // Built at run time, so the five megabytes are made only for the row that needs them.
    const QString content = c.content();
    // HTML rows are offered under text/html, and the others as plain text.
    ASSERT_TRUE(c.target == QLatin1String("text/html") ? desk.setClipboardHtml(content)
                                                       : desk.setClipboard(content));
    desk.key(QStringLiteral("ctrl+a"));
    ASSERT_TRUE(editorIsActive());
    // The PDF files present before the click, so waitForNewPdfText finds only the one this job
    // writes.
    const QSet<QString> before = pdfFiles();

    clickPalette(PaletteControls::NoStamp);

    ASSERT_NE(waitForActivePrintDialog(kJobMs), 0u)
        << "no Print dialog soon after the click; active: "
        << desk.windowName(desk.activeWindow()).toStdString();
    desk.key(QStringLiteral("Return"));
    const QString pdf = waitForNewPdfText(before);
    ASSERT_FALSE(pdf.isNull()) << "nothing was printed";
    // Only the paragraph's lines are printed, and none of the Clipboard's content.
    EXPECT_EQ(linesOf(pdf), linesOf(kParagraph));
    QByteArray back;
    // Polls for up to 10000 ms; back keeps the last read so the failure message can report its
    // size.
    EXPECT_TRUE(waitUntil(
        [&] { return (back = desk.clipboardBytes(c.target)) == content.toUtf8(); }, 10000))
        << "the Clipboard came back as " << back.size() << " bytes of " << content.size();
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, HeavyClipboard,
    ::testing::Values(UsersClipboard{"FiveMegabytesOfText", QStringLiteral("UTF8_STRING"),
                                     [] {
                                         QString text;
                                         const QString line =
                                             QStringLiteral("The user's long text, line %1\n");
                                         // Appends numbered lines until the text reaches 5 * 1024
                                         // * 1024 = 5,242,880 characters; the text is all ASCII,
                                         // so its UTF-8 form has the same number of bytes.
                                         for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
                                             text += line.arg(i);
                                         return text;
                                     }},
                      UsersClipboard{"NestedTables", QStringLiteral("text/html"),
                                     [] { return nestedTables(25); }},
                      UsersClipboard{"HtmlNamingAFifoAndADevice", QStringLiteral("text/html"),
                                     [] { return htmlNamingAFifoAndADevice(); }}),
    [](const auto& p) { return p.param.name; });

using HungClipboardOwner = E2eTest;

TEST_F(HungClipboardOwner, NoStampEndsSoonWithAMessageAndLeavesTheClipboardAlone) {
    const QString users = QStringLiteral("held by a program that stopped answering");
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    ASSERT_TRUE(desk.setClipboard(users));
    desk.key(QStringLiteral("ctrl+a"));
    ASSERT_TRUE(editorIsActive());
    const QSet<QString> before = pdfFiles();
    // The owner is frozen after the Clipboard is set and the selection made, so only the job's own
    // Clipboard use runs into the hang.
    ASSERT_TRUE(desk.freezeClipboardOwner(true));

    clickPalette(PaletteControls::NoStamp);

    // The job must give up with a message within kJobMs rather than wait on the owner.
    const PrivateDesktop::WindowId message = waitForActiveMessage(kJobMs);
    EXPECT_NE(message, 0u) << "no message soon after the click; active: "
                           << desk.windowName(desk.activeWindow()).toStdString();
    desk.key(QStringLiteral("Return"));
    // The message window's geometry is empty once it has closed.
    EXPECT_TRUE(waitUntil([&] { return desk.clientGeometry(message).isEmpty(); }, 10000))
        << "the message did not go away";
    // Had the job gone on, the copy would have reached the editor and its Print dialog shown.
    EXPECT_TRUE(
        holdsFor([&] { return !desk.windowName(desk.activeWindow()).startsWith("Print"); }, 3000))
        << "the job went on to print";
    // Thawed before the check, because reading the Clipboard back needs the owner to answer.
    ASSERT_TRUE(desk.freezeClipboardOwner(false));
    expectClipboardBack(users);
    EXPECT_TRUE(pdfFiles() == before) << "something was printed";
}

TEST_F(HungClipboardOwner, SaveToPrintBoardEndsSoonWithAMessageAndLeavesTheBoardAlone) {
    const QString users = QStringLiteral("held by a program that stopped answering");
    ASSERT_TRUE(desk.setClipboard(users));
    QFile board(resourcesFolder() + QStringLiteral("/PrintBoard"));
    // A missing board reads as empty both times, so an absent board passes only if it stays absent
    // or empty.
    const QByteArray before = board.open(QIODevice::ReadOnly) ? board.readAll() : QByteArray();
    board.close();
    ASSERT_TRUE(desk.freezeClipboardOwner(true));

    clickPalette(PaletteControls::SaveToPrintBoard);

    const PrivateDesktop::WindowId message = waitForActiveMessage(kJobMs);
    EXPECT_NE(message, 0u) << "no message soon after the click; active: "
                           << desk.windowName(desk.activeWindow()).toStdString();
    desk.key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([&] { return desk.clientGeometry(message).isEmpty(); }, 10000))
        << "the message did not go away";
    ASSERT_TRUE(desk.freezeClipboardOwner(false));
    expectClipboardBack(users);
    const QByteArray after = board.open(QIODevice::ReadOnly) ? board.readAll() : QByteArray();
    EXPECT_EQ(after, before) << "the PrintBoard changed";
}

using ClipboardCopiedInVellora = E2eTest;

TEST_F(ClipboardCopiedInVellora, AddNoteAfterACopyInTheNoteWindowPrintsWithoutWaitingOnItself) {
    const QString note = QStringLiteral("copied inside the note window");
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();

    clickPalette(PaletteControls::DateNote);
    // The DateNote control opens the note window for the selection.
    const PrivateDesktop::WindowId window =
        waitForVelloraWindow(QStringLiteral("Add a Note to Your Selection"));
    ASSERT_NE(window, 0u) << "the note window did not open";
    ASSERT_TRUE(waitUntil([&] { return desk.activeWindow() == window; }, 10000))
        << "the note window did not take the keyboard";
    desk.type(note);
    desk.key(QStringLiteral("ctrl+a"));
    // Copying in the note window makes the program itself the Clipboard's owner.
    desk.key(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(waitUntil(
        [&] { return desk.clipboardBytes(QStringLiteral("UTF8_STRING")) == note.toUtf8(); }, 10000))
        << "the copy in the note window did not reach the Clipboard";
    // Selecting the note took the primary selection, which makes the editor drop its own.
    ASSERT_TRUE(desk.activate(editorWindow));
    ASSERT_TRUE(waitUntil([&] { return editorIsActive(); }, 10000));
    // Selects the paragraph in the editor again before the click.
    desk.key(QStringLiteral("ctrl+a"));
    // Clicks the centre (240, 282) of the given rect, measured from the note window's top-left;
    // the checks that follow treat this click as Add Note.
    desk.click(desk.clientGeometry(window).topLeft() + QRect(202, 272, 76, 20).center());

    // Vellora owns the Clipboard now: asking the X server for it would wait on itself and end
    // the job with the "does not answer" message instead of the Print dialog.
    ASSERT_NE(waitForActivePrintDialog(kJobMs), 0u)
        << "no Print dialog soon after Add Note; active: "
        << desk.windowName(desk.activeWindow()).toStdString();
    desk.key(QStringLiteral("Return"));
    const QString pdf = waitForNewPdfText(before);
    ASSERT_FALSE(pdf.isNull()) << "nothing was printed";
    EXPECT_TRUE(pdf.contains(QStringLiteral("Note: ") + note)) << pdf.toStdString();
    // The Clipboard comes back holding the note the user copied, not the editor's selection.
    expectClipboardBack(note);
}

} // namespace
