/*
 * Tests that unsaved PrintBoard edits are copied to BoardRecovery::kFile once typing has paused
 * for kDelayMs on the simulated clock. A save, an edit undone by hand, or a "Don't Save" close
 * each remove the copy. The next start asks whether to recover the copy. restart destroys every
 * window and installs an answer for that question before starting Vellora again, so each case can
 * pick a button or dismiss the box, and the question's text is kept in m_question for the checks.
 * A board saved by another copy after the recovery copy was made must be named in the question and
 * must not be saved over silently.
 */
#include "PrintBoardSupport.h"

#include "app/Startup.h"
#include "core/SingletonWindow.h"
#include "printboard/BoardRecovery.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Unsaved board changes are copied beside the board a few seconds after typing stops, so that
// a run that ends without asking (the session's end, the X server gone) loses none of them;
// the next start offers the copy.
class BoardRecoveryTest : public PrintBoardTest {
protected:
    bool copyExists() const { return Files::exists(BoardRecovery::kFile); }
    // The copy's text, as the board field would show it.
    QString copyText() {
        StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Geneva"), 12);
        if (!scratch.LoadFile(BoardRecovery::kFile, 0, 0))
            return QStringLiteral("<none>");
        return scratch.Text();
    }
    // Advances the test clock instead of sleeping, so the recovery delay passes at once and to the
    // millisecond.
    void waitMs(int ms) { clock.advance(ms); }

    // A run ended with typed text unsaved, its copy written; the board file says "saved".
    void endRunWithUnsavedText(const QString& typed) {
        saveBoard(QStringLiteral("saved"));
        open();
        field().moveCursor(QTextCursor::End);
        typeInBoard(typed);
        // Waiting the full delay with no further typing is what causes the write; the assertion
        // stops the caller early if no copy appeared.
        waitMs(BoardRecovery::kDelayMs);
        ASSERT_TRUE(copyExists());
    }
    // The next start, answering the recovery question with button (or not at all).
    void restart(const QString& button) {
        WindowRegistry::destroyAll();
        // Cleared first, so a start that asks nothing leaves it empty and the prefix checks fail.
        m_question.clear();
        sim().answerDialog(QStringLiteral("PrintBoardRecoveryQuestion"),
                           [this, button](QDialog& d) {
                               auto& box = static_cast<QMessageBox&>(d);
                               m_question = box.text();
                               // Clicks each button whose label matches; an empty label matches
                               // none, and the reject below then closes the box as if it were
                               // dismissed.
                               for (QAbstractButton* b : box.buttons()) {
                                   if (b->text() == button)
                                       b->click();
                               }
                               if (button.isEmpty())
                                   box.reject();
                           });
        restartVellora();
    }
    QString m_question;
};

TEST_F(BoardRecoveryTest, UnsavedChangesAreCopiedAFewSecondsAfterTypingStopsUntilSavedOrDropped) {
    saveBoard(QStringLiteral("saved"));
    PrintBoardWindow& w = open();
    field().moveCursor(QTextCursor::End);
    typeInBoard(QStringLiteral(" one"));
    // Each pause stops one millisecond short of kDelayMs, and typing " two" restarts the wait, so
    // nothing exists yet; the single extra millisecond below then completes the delay since the
    // last key.
    waitMs(BoardRecovery::kDelayMs - 1);
    typeInBoard(QStringLiteral(" two"));
    waitMs(BoardRecovery::kDelayMs - 1);
    EXPECT_FALSE(copyExists()) << "written while the user still types";
    waitMs(1);
    EXPECT_EQ(copyText(), QStringLiteral("saved one two"));

    w.SavePushButton->click();
    EXPECT_FALSE(copyExists()) << "a save leaves nothing to recover";
    typeInBoard(QStringLiteral("!"));
    waitMs(BoardRecovery::kDelayMs);
    EXPECT_EQ(copyText(), QStringLiteral("saved one two!"));
    // Backspace removes the "!", so the text matches the saved file again; after the delay the
    // copy is removed instead of written.
    QTest::keyClick(&field(), Qt::Key_Backspace);
    waitMs(BoardRecovery::kDelayMs);
    EXPECT_FALSE(copyExists()) << "a change taken back by hand is no change";

    typeInBoard(QStringLiteral("?"));
    waitMs(BoardRecovery::kDelayMs);
    ASSERT_TRUE(copyExists());
    // Sets the answer to the close-time save question before the close raises it.
    answer(QStringLiteral("Don't Save"));
    w.close();
    EXPECT_FALSE(copyExists()) << "the user chose to drop the changes";
    EXPECT_EQ(boardText(), QStringLiteral("saved one two"));
    EXPECT_TRUE(sim().messages().isEmpty());
}

TEST_F(BoardRecoveryTest, TheNextStartOffersTheCopyAndDoesWhatTheUserChooses) {
    struct Case {
        const char* name;
        const char* button;
        bool recovered;
    } cases[] = {{"recover", "Recover", true},
                 {"discard", "Discard", false},
                 {"the question closed, which loses nothing", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(endRunWithUnsavedText(QStringLiteral(" and typed")));
        restart(QString::fromLatin1(c.button));
        EXPECT_TRUE(m_question.startsWith(
            QStringLiteral("Vellora ended without saving your last changes to the PrintBoard")))
            << m_question.toStdString();
        EXPECT_FALSE(m_question.contains(QStringLiteral("changed since")));
        // Whatever the answer, the board file still holds only the saved text; recovery changes
        // only the open field.
        EXPECT_EQ(boardText(), QStringLiteral("saved"));
        PrintBoardWindow* board = PrintBoardWindow::existing();
        ASSERT_EQ(board != nullptr, c.recovered);
        if (board) {
            EXPECT_EQ(field().Text(), QStringLiteral("saved and typed"));
            EXPECT_TRUE(board->hasUnsavedChanges());
            EXPECT_TRUE(board->SavePushButton->isEnabled());
            EXPECT_TRUE(copyExists()) << "kept until the changes are saved or dropped";
            board->SavePushButton->click();
            EXPECT_EQ(boardText(), QStringLiteral("saved and typed"));
            EXPECT_FALSE(board->hasUnsavedChanges());
            board->close();
        }
        EXPECT_FALSE(copyExists());
        EXPECT_TRUE(sim().messages().isEmpty());
        // Clears any copy a failed expectation left behind, so the next case starts with none.
        BoardRecovery::discard();
    }
}

// Another copy of Vellora saved the board after the copy was made: the question says so, and
// saving the recovered changes asks before it replaces the file.
TEST_F(BoardRecoveryTest, ABoardChangedSinceIsNotSavedOverWithoutAsking) {
    ASSERT_NO_FATAL_FAILURE(endRunWithUnsavedText(QStringLiteral(" and typed")));
    // Moves the clock forward, so the other copy's save is later than the recovery copy.
    clock.advance(2000);
    saveBoard(QStringLiteral("saved by another copy"));
    restart(QStringLiteral("Recover"));
    EXPECT_TRUE(m_question.contains(QStringLiteral("The PrintBoard file has changed since")))
        << m_question.toStdString();
    ASSERT_TRUE(PrintBoardWindow::existing());
    bool askedFirst = false;
    sim().answerDialog(QStringLiteral("PrintBoardChangedQuestion"), [&askedFirst](QDialog& d) {
        askedFirst = true;
        // Rejecting the changed-file question cancels the save, so the other copy's text stays and
        // the recovery copy remains.
        d.reject();
    });
    PrintBoardWindow::instance().SavePushButton->click();
    EXPECT_TRUE(askedFirst);
    EXPECT_EQ(boardText(), QStringLiteral("saved by another copy"));
    EXPECT_TRUE(copyExists());
}

} // namespace
