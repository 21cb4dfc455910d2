/*
 * Checks that a terminating signal ends the application without a dialog or message. The
 * PrintBoard's unsaved text is written to the recovery file, and the saved board file is left as
 * it was. SetUp installs SessionEnd for each test. Each test saves a board, opens it, may type
 * into it, raises a signal and runs the event loop until the PrintBoard window is gone. The copy
 * is then read back through a scratch StyledTextField.
 */
#include "VelloraTest.h"

#include "app/SessionEnd.h"
#include "platform/Files.h"
#include "platform/StyledTextField.h"
#include "printboard/BoardEditor.h"
#include "printboard/BoardRecovery.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/PrintBoardWindow.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>

namespace {

// The signals a session's end (or a stop from a terminal) sends end Vellora without asking,
// its PrintBoard's unsaved changes copied for the next start.
class SessionEndTest : public VelloraTest {
protected:
    void SetUp() override {
        VelloraTest::SetUp();
        // Installed after the base set-up, with a QObject that the fixture holds for the whole
        // test.
        SessionEnd::install(&m_owner);
    }

    PrintBoardWindow& openBoard() {
        main().OpenPrintBoardButton->click();
        return PrintBoardWindow::instance();
    }
    BoardEditor& field() { return *PrintBoardWindow::instance().BoardEditorField; }
    void saveBoard(const QString& text) {
        StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Geneva"), 12);
        scratch.SetText(text);
        ASSERT_TRUE(scratch.SaveFile(Settings::PrintBoard));
    }
    QString copyText() {
        StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Geneva"), 12);
        if (!scratch.LoadFile(BoardRecovery::kFile, 0, 0))
            return QStringLiteral("<none>");
        return scratch.Text();
    }
    // Sends the signal to this process and lets the event loop see it; returns whether the
    // PrintBoard went.
    bool sendAndWait(int signalNumber) {
        std::raise(signalNumber);
        QElapsedTimer waited;
        waited.start();
        // Polls in 50 ms slices for at most 5000 ms. A window that never closes makes this return
        // false instead of hanging the test.
        while (PrintBoardWindow::existing() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !PrintBoardWindow::existing();
    }
    bool askedAnything() const {
        for (const auto& event : simDesktop().events()) {
            if (event.kind == SimDesktop::EventKind::Dialog ||
                event.kind == SimDesktop::EventKind::Message)
                return true;
        }
        return false;
    }

    QObject m_owner;
};

TEST_F(SessionEndTest, EachSignalKeepsTheUnsavedChangesAndClosesWithoutAsking) {
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        saveBoard(QStringLiteral("saved"));
        openBoard();
        field().moveCursor(QTextCursor::End);
        QTest::keyClicks(&field(), QStringLiteral(" typed"));
        // Clears the record so askedAnything sees only what the signal caused, not the clicking
        // and typing before it.
        sim().clearRecord();
        ASSERT_TRUE(sendAndWait(signalNumber));
        EXPECT_FALSE(askedAnything());
        EXPECT_EQ(copyText(), QStringLiteral("saved typed")) << "written at once, not later";
        StyledTextField board(QStringLiteral("board"), QStringLiteral("Geneva"), 12);
        ASSERT_TRUE(board.LoadFile(Settings::PrintBoard, 0, 0));
        EXPECT_EQ(board.Text(), QStringLiteral("saved")) << "the board file is left as saved";
        // Removed each round so one signal's copy is never read as the next one's.
        BoardRecovery::discard();
    }
}

TEST_F(SessionEndTest, NothingIsLeftWithoutUnsavedChanges) {
    saveBoard(QStringLiteral("saved"));
    openBoard();
    ASSERT_TRUE(sendAndWait(SIGTERM));
    // With no typing there is nothing to keep, so no recovery file may appear at all.
    EXPECT_FALSE(Files::exists(BoardRecovery::kFile));
    EXPECT_FALSE(askedAnything());
}

// Changes to a board that is still coming in are copied with the whole board, without waiting
// for the rest to load.
TEST_F(SessionEndTest, ABoardStillLoadingIsCopiedWhole) {
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Entry %1 of a board that loads in slices").arg(i);
    saveBoard(lines.join(QLatin1Char('\n')));
    PrintBoardFile::Bounds bounds;
    // At about 12,000 bytes, 300 lines far exceed a 2000-byte slice, so the board is still loading
    // when the typing starts.
    bounds.slice.bytes = 2000;
    PrintBoardFile::setBounds(bounds);
    PrintBoardWindow& board = openBoard();
    ASSERT_TRUE(board.loading());
    QTest::keyClicks(&field(), QStringLiteral("Typed first "));
    ASSERT_TRUE(sendAndWait(SIGTERM));
    // Restores the default bounds so later tests load their boards whole.
    PrintBoardFile::setBounds({});
    // The copy holds the typed text before the whole board, with its lines ended by '\r' rather
    // than the '\n' they were saved with.
    EXPECT_EQ(copyText(), QStringLiteral("Typed first ") + lines.join(QLatin1Char('\r')));
}

} // namespace
