#include "E2eTest.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTextDocument>
#include <QUrl>
#include <sys/stat.h>

namespace {

const QString kParagraph = QStringLiteral("Seven quick zebras jump over the lazy brown dog\n"
                                          "while the river keeps running under the old bridge");
// A colour no page, frame or font of the test uses, so that its pixels are the picture's.
const QColor kPictureColour(200, 30, 160);
const QSize kPictureSize(60, 40);

class PrintBoardE2e : public E2eTest {
protected:
    QString boardFile() const { return resourcesFolder() + QStringLiteral("/PrintBoard"); }

    // Clicks "Save to PrintBoard" and waits until the board file has been written anew.
    void saveToPrintBoard() {
        const QFileInfo before(boardFile());
        const qint64 size = before.exists() ? before.size() : -1;
        clickPalette(PaletteControls::SaveToPrintBoard);
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(boardFile()).size() > size; }, 10000))
            << "the PrintBoard file was not written";
        EXPECT_TRUE(waitUntil([&] { return editorIsActive(); }, 10000))
            << "the editor is not in front again; active: "
            << desk.windowName(desk.activeWindow()).toStdString();
    }

    // Opens the PrintBoard with the palette's button and makes it the active window.
    void openBoard(PrivateDesktop::WindowId& board) {
        clickPalette(PaletteControls::OpenPrintBoard);
        board = waitForVelloraWindow(QStringLiteral("PrintBoard: Collect Info You Want to Print"));
        ASSERT_NE(board, 0u) << "the PrintBoard did not open";
        ASSERT_TRUE(desk.activate(board));
    }

    // Shows the board file in the browser without a window; returns the page as the browser
    // sees it (its DOM) and leaves a picture of it in screenshot.
    QString showInBrowser(const QString& screenshot) {
        // The file has no name extension; the browser goes by it.
        const QString page = desk.home() + QStringLiteral("/board.html");
        QFile::remove(page);
        if (!QFile::copy(boardFile(), page))
            return QString();
        const QStringList common = {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"),
                                    QStringLiteral("--force-device-scale-factor=1"),
                                    QStringLiteral("--window-size=800,600")};
        const QString address = QUrl::fromLocalFile(page).toString();
        desk.run(QStringLiteral("chromium"),
                 common + QStringList{QStringLiteral("--screenshot=") + screenshot, address}, {},
                 60000);
        const auto dom =
            desk.run(QStringLiteral("chromium"),
                     common + QStringList{QStringLiteral("--dump-dom"), address}, {}, 60000);
        return QString::fromUtf8(dom.out);
    }
};

// The X server going away (a crash, the session's end) ends Vellora soon, without a hang, and
// leaves the board file as it was last saved.
TEST_F(PrintBoardE2e, TheXServerGoingAwayEndsVelloraAndLeavesTheBoardAsSaved) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    ASSERT_EQ(editorText(), kParagraph); // selects the whole document
    ASSERT_NO_FATAL_FAILURE(saveToPrintBoard());
    QFile file(boardFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    ASSERT_TRUE(saved.contains("Seven quick zebras"));

    desk.endServer();

    EXPECT_TRUE(vellora->waitForFinished(5000)) << "Vellora still runs without its X server";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

TEST_F(PrintBoardE2e, SavedMaterialShowsLastInTheOpenedBoardAndTheFileShowsInABrowser) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    QImage picture(kPictureSize, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    const QString pictureFile = desk.home() + QStringLiteral("/picture.png");
    ASSERT_TRUE(picture.save(pictureFile));

    ASSERT_TRUE(desk.setClipboardPicture(pictureFile));
    ASSERT_NO_FATAL_FAILURE(saveToPrintBoard());
    QFile png(pictureFile);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const PrivateDesktop::Output onClipboard =
        desk.run(QStringLiteral("xclip"),
                 {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                  QStringLiteral("-t"), QStringLiteral("image/png")});
    EXPECT_TRUE(onClipboard.out == png.readAll()) << "the user's picture left the Clipboard";
    ASSERT_EQ(editorText(), kParagraph); // copies the whole document
    ASSERT_NO_FATAL_FAILURE(saveToPrintBoard());
    EXPECT_EQ(desk.clipboard(), kParagraph) << "saving leaves the user's Clipboard as it was";

    clickPalette(PaletteControls::OpenPrintBoard);
    const PrivateDesktop::WindowId board =
        waitForVelloraWindow(QStringLiteral("PrintBoard: Collect Info You Want to Print"));
    ASSERT_NE(board, 0u) << "the PrintBoard did not open";
    const QString shown = wholeTextOf(board);
    EXPECT_TRUE(shown.endsWith(kParagraph + QStringLiteral(" \n\n")))
        << "the PrintBoard shows: " << shown.toStdString();

    const QString screenshot = desk.home() + QStringLiteral("/board.png");
    const QString dom = showInBrowser(screenshot);
    EXPECT_TRUE(dom.contains(QStringLiteral("<img src=\"data:image/png;base64,")))
        << dom.toStdString();
    EXPECT_TRUE(dom.contains(kParagraph.section(QLatin1Char('\n'), 0, 0))) << dom.toStdString();
    const QImage page(screenshot);
    ASSERT_FALSE(page.isNull()) << "the browser gave no picture of the page";
    int pictureCells = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            pictureCells += page.pixelColor(x, y) == kPictureColour;
    }
    EXPECT_EQ(pictureCells, kPictureSize.width() * kPictureSize.height())
        << "the browser did not show the picture whole";
    if (HasFailure())
        page.save(artifact(QStringLiteral("failed-board-in-browser.png")));
}

TEST_F(PrintBoardE2e, OpeningTheBoardTypesNothingIntoTheUsersApplication) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(QStringLiteral("abcdef")));
    desk.key(QStringLiteral("ctrl+End")); // the insertion point after the last letter

    PrivateDesktop::WindowId board = 0;
    ASSERT_NO_FATAL_FAILURE(openBoard(board));
    desk.key(QStringLiteral("alt+F4"));
    ASSERT_TRUE(waitUntil([&] { return desk.windowName(board).isEmpty(); }, 10000))
        << "the PrintBoard did not close";

    ASSERT_TRUE(desk.activate(editorWindow));
    desk.type(QStringLiteral("X"));
    EXPECT_EQ(editorText(), QStringLiteral("abcdefX"));
}

// A board of many megabytes, in the shape the board's fields write: the window opens before it is
// whole and takes typing at once.
class LargePrintBoardE2e : public PrintBoardE2e {
protected:
    static constexpr int kEntries = 60000;
    static QString entry(int i) {
        return QStringLiteral("Entry %1 of a large board, kept since long ago").arg(i);
    }
    void prepareResources(const QString& folder) override {
        QStringList lines;
        for (int i = 1; i <= kEntries; ++i)
            lines << entry(i);
        QTextDocument board;
        board.setPlainText(lines.join(QLatin1Char('\n')));
        QFile file(folder + QStringLiteral("/PrintBoard"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(board.toHtml().toUtf8());
    }
};

TEST_F(LargePrintBoardE2e, TypingAtOnceIsKeptAndSavedWithTheWholeBoard) {
    PrivateDesktop::WindowId board = 0;
    ASSERT_NO_FATAL_FAILURE(openBoard(board));
    // The start of the board, whether or not the rest has come in yet.
    desk.key(QStringLiteral("ctrl+Home"));
    desk.type(QStringLiteral("Typed at once "));
    desk.key(QStringLiteral("alt+F4")); // closing asks to save; Return saves
    ASSERT_TRUE(waitUntil([&] { return desk.activeWindow() != board; }, 10000));
    desk.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return desk.windowName(board).isEmpty(); }, 20000))
        << "the PrintBoard did not close";

    QFile file(boardFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument saved;
    saved.setHtml(QString::fromUtf8(file.readAll()));
    const QStringList lines = saved.toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), kEntries);
    EXPECT_EQ(lines.first(), QStringLiteral("Typed at once ") + entry(1));
    for (int i = 2; i <= kEntries; ++i)
        ASSERT_EQ(lines.at(i - 1), entry(i));
}

// A board of one line of ten megabytes, as a long one-line clipping saved by an earlier version
// leaves it: the window opens with its start and takes typing, and the board is saved whole and
// in order (broken into paragraphs, every character kept).
class LongLinePrintBoardE2e : public PrintBoardE2e {
protected:
    static QString line() {
        QString text;
        text.reserve(10 * 1000 * 1000);
        for (int i = 0; text.size() < 10 * 1000 * 1000; ++i) {
            text += QString(1 + (i * 7) % 9, QChar(u'a' + i % 26));
            text += QLatin1Char(' ');
        }
        return text;
    }
    void prepareResources(const QString& folder) override {
        QTextDocument board;
        board.setPlainText(line());
        QFile file(folder + QStringLiteral("/PrintBoard"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(board.toHtml().toUtf8());
    }
};

TEST_F(LongLinePrintBoardE2e, OpensTakesTypingAndIsSavedWholeAndInOrder) {
    PrivateDesktop::WindowId board = 0;
    ASSERT_NO_FATAL_FAILURE(openBoard(board));
    desk.key(QStringLiteral("ctrl+Home"));
    desk.type(QStringLiteral("Typed at once "));
    desk.key(QStringLiteral("alt+F4")); // closing asks to save; Return saves
    ASSERT_TRUE(waitUntil([&] { return desk.activeWindow() != board; }, 20000));
    desk.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return desk.windowName(board).isEmpty(); }, 90000))
        << "the PrintBoard did not close";

    QFile file(boardFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument saved;
    saved.setHtml(QString::fromUtf8(file.readAll()));
    EXPECT_GT(saved.blockCount(), 100) << "the line is broken into paragraphs";
    QString text = saved.toPlainText();
    text.remove(QLatin1Char('\n'));
    EXPECT_TRUE(text == QStringLiteral("Typed at once ") + line())
        << "the board saved is not the line, typing first: " << text.left(200).toStdString();
}

// The session's end (SIGTERM from the session manager) ends Vellora at once and keeps the
// PrintBoard's unsaved changes; the next start offers them back.
class PrintBoardSessionE2e : public PrintBoardE2e {
protected:
    QString copyFile() const {
        return resourcesFolder() + QStringLiteral("/PrintBoard (unsaved changes)");
    }
    static QString textOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        return document.toPlainText();
    }
    // Sends SIGTERM as a session manager does and checks that Vellora ends promptly.
    void endSession() {
        vellora->terminate();
        ASSERT_TRUE(vellora->waitForFinished(5000)) << "Vellora still runs after SIGTERM";
        EXPECT_EQ(vellora->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(vellora->exitCode(), 0);
    }
};

TEST_F(PrintBoardSessionE2e, SigtermKeepsUnsavedChangesAndTheNextStartOffersThem) {
    const QString typed = QStringLiteral("Typed just before the session ended");
    PrivateDesktop::WindowId board = 0;
    ASSERT_NO_FATAL_FAILURE(openBoard(board));
    desk.type(typed);
    ASSERT_NO_FATAL_FAILURE(endSession());
    EXPECT_EQ(textOf(copyFile()), typed);
    EXPECT_FALSE(QFile::exists(boardFile())) << "the board is saved only when the user says so";

    ASSERT_NO_FATAL_FAILURE(launchVellora(bundleProgram()));
    const PrivateDesktop::WindowId question =
        waitForVelloraWindow(QStringLiteral("Unsaved PrintBoard Changes"));
    ASSERT_NE(question, 0u) << "the next start did not offer the changes";
    ASSERT_TRUE(desk.activate(question));
    desk.key(QStringLiteral("Return")); // Recover
    board = waitForVelloraWindow(QStringLiteral("PrintBoard: Collect Info You Want to Print"));
    ASSERT_NE(board, 0u) << "the PrintBoard did not open with the changes";
    EXPECT_EQ(wholeTextOf(board), typed);
}

TEST_F(PrintBoardSessionE2e, SigtermWithoutUnsavedChangesLeavesNothing) {
    PrivateDesktop::WindowId board = 0;
    ASSERT_NO_FATAL_FAILURE(openBoard(board));
    ASSERT_NO_FATAL_FAILURE(endSession());
    EXPECT_FALSE(QFile::exists(copyFile()));
    EXPECT_FALSE(QFile::exists(boardFile()));
}

// The X server going away ends Vellora without a word (Qt ends the program); what was typed a
// few seconds before is in the copy all the same.
TEST_F(PrintBoardSessionE2e, TheXServerGoingAwayLosesNoChangeTypedSecondsBefore) {
    const QString typed = QStringLiteral("Typed and left for a few seconds");
    PrivateDesktop::WindowId board = 0;
    ASSERT_NO_FATAL_FAILURE(openBoard(board));
    desk.type(typed);
    ASSERT_TRUE(waitUntil([&] { return textOf(copyFile()) == typed; }, 15000))
        << "no copy of the changes after the user stopped typing";
    desk.endServer();
    EXPECT_TRUE(vellora->waitForFinished(5000)) << "Vellora still runs without its X server";
    EXPECT_EQ(textOf(copyFile()), typed);
}

} // namespace

namespace {

// A board that is a pipe: opening it for reading would wait for a writer forever, and saving
// would replace it with a file.
class PrintBoardFifoE2e : public E2eTest {
protected:
    void prepareResources(const QString& folder) override {
        m_board = folder + QStringLiteral("/PrintBoard");
        QFile::remove(m_board);
        ASSERT_EQ(mkfifo(QFile::encodeName(m_board).constData(), 0600), 0);
    }
    bool boardIsFifo() const {
        struct stat st {};
        return ::lstat(QFile::encodeName(m_board).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    QString m_board;
};

TEST_F(PrintBoardFifoE2e, IsNeitherReadForeverNorReplacedAndTheUserIsTold) {
    clickPalette(PaletteControls::OpenPrintBoard);
    const PrivateDesktop::WindowId message = waitForActiveMessage();
    ASSERT_NE(message, 0u) << "no message came up; active: "
                           << desk.windowName(desk.activeWindow()).toStdString();
    // Its wording is checked offscreen; here it matters that it came and Vellora goes on.
    desk.key(QStringLiteral("Return"));
    const PrivateDesktop::WindowId board =
        waitForVelloraWindow(QStringLiteral("PrintBoard: Collect Info You Want to Print"));
    ASSERT_NE(board, 0u) << "Vellora did not go on to open the PrintBoard";
    ASSERT_TRUE(desk.activate(board));
    desk.type(QStringLiteral("typed"));
    desk.key(QStringLiteral("alt+F4")); // closing asks to save; Return saves
    if (waitUntil([&] { return desk.activeWindow() != board; }, 5000))
        desk.key(QStringLiteral("Return"));
    // The failed save says so in a second message, and the pipe stays.
    PrivateDesktop::WindowId notSaved = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto active = desk.activeWindow();
            if (active && active != message && desk.windowName(active) == QLatin1String("Vellora"))
                notSaved = active;
            return notSaved != 0;
        },
        10000))
        << "no message about the failed save; active: "
        << desk.windowName(desk.activeWindow()).toStdString();
    EXPECT_TRUE(holdsFor([&] { return boardIsFifo(); }, 2000)) << "the pipe was replaced";
}

} // namespace
