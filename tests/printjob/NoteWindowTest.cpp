/*
 * Exercises the Add Note window opened by the date-note buttons. It checks the window's placement
 * per screen height, which add button shows and when it is enabled, and that failed exits keep the
 * window and its note while printed or cancelled jobs close it. It also checks when the note is
 * read and what a drop may add to it. The fixture's open clicks the plain or the page-setup note
 * button and returns the singleton window; type sends keystrokes into the note field; drop replays
 * the drag events a foreign drag delivers.
 */
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/Wording.h"
#include "printjob/AddNoteWindow.h"
#include "printjob/Messages.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

class NoteWindowTest : public VelloraTest {
protected:
    // Both buttons reach the same singleton window; pageSetup picks the variant that shows the
    // copies button.
    AddNoteWindow& open(bool pageSetup = false) {
        (pageSetup ? main().DateNotePageSetupButton : main().DateNoteButton)->click();
        return AddNoteWindow::instance();
    }
    void type(const QString& text) { QTest::keyClicks(AddNoteWindow::instance().EditField3, text); }
    // Drops data on the note as a drag from another application would.
    void drop(const QMimeData& data) {
        // Events go to the viewport, the widget that receives a text edit's drag and drop events.
        QWidget* target = AddNoteWindow::instance().EditField3->viewport();
        // The drag-enter is sent first because a drop without an accepted enter is ignored.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
    }
};

TEST_F(NoteWindowTest, OpensPlacedWithOneAddNoteButtonEnabledOnlyWithANote) {
    struct Row {
        int screenHeight;
        int top;
    } rows[] = {{768, 68}, {700, 50}, {1000, 300}};
    for (const Row& r : rows) {
        sim().setScreenSize(QSize(1280, r.screenHeight));
        editorSelects(QStringLiteral("x"));
        AddNoteWindow& w = open();
        EXPECT_EQ(session().userWindow.window().creator(), QStringLiteral("mousepad"));
        EXPECT_EQ(w.geometry().top(), r.top);
        EXPECT_EQ(w.geometry().left(), 1280 - 350);
    }
    AddNoteWindow& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Add a Note to Your Selection"));
    EXPECT_EQ(w.size(), QSize(300, 300));
    EXPECT_TRUE(w.AddNoteButton->isVisible());
    EXPECT_FALSE(w.AddNotePrMultButton->isVisible());
    // Opened from the plain button, only AddNoteButton shows, at x 202, and it stays disabled
    // until the note has text.
    EXPECT_EQ(w.AddNoteButton->geometry().left(), 202);
    EXPECT_FALSE(w.AddNoteButton->isEnabled());
    type(QStringLiteral("x"));
    EXPECT_TRUE(w.AddNoteButton->isEnabled());
    EXPECT_TRUE(w.AddNotePrMultButton->isEnabled());
    // Deleting the only character empties the note and disables the button again.
    QTest::keyClick(w.EditField3, Qt::Key_Backspace);
    EXPECT_FALSE(w.AddNoteButton->isEnabled());

    // Reopened from the page-setup button, the same window swaps roles: the copies button takes x
    // 202 and the plain one moves to 110.
    open(true);
    EXPECT_TRUE(w.AddNotePrMultButton->isVisible());
    EXPECT_FALSE(w.AddNoteButton->isVisible());
    EXPECT_EQ(w.AddNotePrMultButton->geometry().left(), 202);
    EXPECT_EQ(w.AddNoteButton->geometry().left(), 110);
    // Pressed again while the note window is active, the button keeps the user's application:
    // Vellora's own window is never the one a job copies from.
    EXPECT_EQ(session().userWindow.window().creator(), QStringLiteral("mousepad"));
}

TEST_F(NoteWindowTest, EveryFailedExitUsesTheNoteMessagesAndKeepsTheWindowOpen) {
    Clipboard::setMimeData(richUserClipboard());
    // The Clipboard is set once and compared after every row, so each failed exit must restore it.
    const Formats before = clipboardFormats();
    struct Row {
        const char* name;
        std::function<void(SimDesktop&)> arrange;
        QString message;
    } rows[] = {
        {"nothing copied",
         [](SimDesktop& s) { s.app(QStringLiteral("mousepad"))->selection.clear(); },
         Messages::NoteNothingSelected},
        {"print error", [](SimDesktop& s) { s.scriptPrintResult(-30); },
         QStringLiteral("Print Error: -30")},
        {"repeat", [](SimDesktop&) {}, Messages::NoteRepeat},
        {"keys cannot be posted", [](SimDesktop& s) { s.setKeyPostingFails(true); },
         Messages::CannotAskForCopy},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the record so each row sees only its own message.
        sim().clearRecord();
        editorSelects(QStringLiteral("the same words"));
        AddNoteWindow& w = open();
        // The window survives each failed row with its note, so the note is typed only on the
        // first pass.
        if (w.EditField3->toPlainText().isEmpty())
            type(QStringLiteral("my note"));
        // Order matters: the repeat row passes only because an earlier row already made "the same
        // words" the last text.
        r.arrange(sim());
        w.AddNoteButton->click();
        settle();
        EXPECT_EQ(sim().messages(), QStringList{Wording::forDesktop(r.message)});
        ASSERT_TRUE(AddNoteWindow::existing());
        EXPECT_EQ(AddNoteWindow::existing()->EditField3->toPlainText(), QStringLiteral("my note"));
        EXPECT_EQ(clipboardFormats(), before);
    }
}

TEST_F(NoteWindowTest, APrintedOrCancelledNoteJobClosesTheWindow) {
    // 0 prints and -128 cancels; both end the job, so the window closes either way. The code goes
    // into the words so the second run is not a repeat.
    for (int code : {0, -128}) {
        editorSelects(QStringLiteral("words %1").arg(code));
        AddNoteWindow& w = open();
        type(QStringLiteral("n"));
        sim().scriptPrintResult(code);
        w.AddNoteButton->click();
        settle();
        EXPECT_FALSE(AddNoteWindow::existing()) << code;
    }
}

TEST_F(NoteWindowTest, AddNoteWithThisApplicationInFrontRefusesAndGivesTheClipboardBack) {
    Clipboard::setText(QStringLiteral("user"));
    sim().setFront(kVelloraCreator); // W/Date+Note pressed while the note window is active
    AddNoteWindow& w = open();
    type(QStringLiteral("n"));
    w.AddNoteButton->click();
    settle();
    EXPECT_EQ(sim().messages(), QStringList{Messages::ClickWindowFirst});
    EXPECT_EQ(Clipboard::text(), QStringLiteral("user"));
    EXPECT_TRUE(sim().prints().empty());
    EXPECT_TRUE(AddNoteWindow::existing());
}

TEST_F(NoteWindowTest, CancelAfterAddNoteStillPrintsWithAnEmptyNote) {
    editorSelects(QStringLiteral("body"));
    AddNoteWindow& w = open();
    type(QStringLiteral("gone"));
    w.AddNoteButton->click();
    w.CancelButton->click();
    // Flushes deferred deletes so the cancelled window is really gone before existing() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(AddNoteWindow::existing());
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    // The note is read after Cancel emptied it, so the print carries "Note: " with nothing after
    // it.
    EXPECT_TRUE(sim().prints()[0].text.contains(QStringLiteral("\r\rNote: \r\r")));
    EXPECT_FALSE(AddNoteWindow::existing()) << "the fresh window is closed after printing";
}

TEST_F(NoteWindowTest, TheNoteIsReadWhenTheTimerFires) {
    editorSelects(QStringLiteral("body"));
    AddNoteWindow& w = open();
    type(QStringLiteral("first"));
    w.AddNoteButton->click();
    // Half a second in, the timer has not fired yet, so the text typed now still ends up in the
    // note.
    clock.advance(500);
    type(QStringLiteral(" and more"));
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].text.contains(QStringLiteral("Note: first and more\r")));
}

// Dropped text goes in as is and a dropped text file is added to it. A file whose bytes are not
// text leaves the field unchanged and shows one message naming the file.
TEST_F(NoteWindowTest, TakesDroppedTextAndTextFilesAndRefusesBinaryOnes) {
    AddNoteWindow& w = open();
    QMimeData text;
    text.setText(QStringLiteral("dropped words"));
    drop(text);
    EXPECT_EQ(w.EditField3->toPlainText(), QStringLiteral("dropped words"));

    const QString good = folder() + QStringLiteral("/note.txt");
    const QString bad = folder() + QStringLiteral("/picture.txt");
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" and a file\n");
    f.close();
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // The explicit length of 12 keeps the embedded NUL bytes, which a constructor from a plain C
    // string would stop at.
    b.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12));
    b.close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(good)});
    drop(files);
    const QString both = w.EditField3->toPlainText();
    EXPECT_TRUE(both.contains(QStringLiteral(" and a file\n")));
    EXPECT_TRUE(both.contains(QStringLiteral("dropped words")));
    QMimeData binary;
    binary.setUrls({QUrl::fromLocalFile(bad)});
    drop(binary);
    EXPECT_EQ(w.EditField3->toPlainText(), both);
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("picture.txt")));
}

} // namespace
