/*
 * Drives drops on the main window's PrintBoard button and checks the PrintBoard file afterwards:
 * which entry is appended, what happens when the file is missing or a write fails, how an open
 * board with unsaved edits is closed and reopened, and how the With Note preference holds a drop
 * in a note window until Add Note or Cancel. Each test picks a drop action by name through the
 * session preferences before it drops. Most tests end by comparing the Clipboard's formats with
 * the fixture's before snapshot, so a drop must not leave material or a stamp on the user's
 * Clipboard.
 */
#include "DropSupport.h"

#include "dropintake/DropNoteWindow.h"
#include "dropintake/Drops.h"
#include "printjob/Messages.h"

#include <QTest>

namespace {

// The single character a dropped picture takes up in the board's text, as the picture rows expect.
const QString kObj(QChar::ObjectReplacementCharacter);

// One appended-entry case: the drop action by name, whether a picture or the word "dropped" is
// dropped, the creator the drop is credited to, and the expected entry.
struct EntryRow {
    const char* name;
    const char* pref;
    bool picture;
    const char* from;
    QString entryBeforeStamp; // the entry up to its date line; the whole entry when unstamped
    // When true, the test adds the date line, a "\r", the PrintBoard separator and "\r\r" after
    // entryBeforeStamp.
    bool stamped;
};

// Lets googletest name a row by its name field instead of dumping its bytes.
void PrintTo(const EntryRow& r, std::ostream* os) {
    *os << r.name;
}

class PrintBoardDropRows : public DropTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(PrintBoardDropRows, AppendsTheEntryAtTheEndOfTheFile) {
    const EntryRow& r = GetParam();
    // The board starts as "earlier" with no line break, so the expected file is that prefix
    // followed directly by the new entry, with nothing inserted between them.
    saveBoard(QStringLiteral("earlier"));
    session().preferences.dropAction = dropActionNamed(QString::fromLatin1(r.pref));
    std::unique_ptr<QMimeData> data(r.picture ? pictureDrop() : text(QStringLiteral("dropped")));
    drop(main().OpenPrintBoardButton, *data, QString::fromLatin1(r.from));
    // For WithStampText this gives "dropped\r\r", the stamp of dropMoment, "\r", the separator and
    // "\r\r"; the stamp uses the moment of the drop that the fixture holds.
    const QString entry = r.stamped
                              ? r.entryBeforeStamp + stampOf(dropMoment) + QStringLiteral("\r") +
                                    Stamp::PrintBoardSeparator + QStringLiteral("\r\r")
                              : r.entryBeforeStamp;
    EXPECT_EQ(boardText(), QStringLiteral("earlier") + entry);
    EXPECT_EQ(clipboardFormats(), before);
    EXPECT_TRUE(sim().messages().isEmpty());
    // The board was never opened here, so the entry must be appended to the file alone.
    EXPECT_FALSE(PrintBoardWindow::existing()) << "a closed board stays closed";
    EXPECT_EQ(sim().frontCreator(), QString::fromLatin1(r.from))
        << "the application the material came from is in front again";
}

// Only the stamped rows from "sfri" and "MOZB" expect the page address line after the material; no
// "mousepad" row and no unstamped row carries one.
INSTANTIATE_TEST_SUITE_P(
    Branches, PrintBoardDropRows,
    ::testing::Values(EntryRow{"NoStampText", "No Stamp", false, "mousepad",
                               QStringLiteral("dropped\r\r"), false},
                      EntryRow{"NoStampPicture", "No Stamp", true, "mousepad",
                               kObj + QStringLiteral("\r\r"), false},
                      EntryRow{"WithStampText", "With Stamp", false, "mousepad",
                               QStringLiteral("dropped\r\r"), true},
                      EntryRow{"WithStampTextFromSafari", "With Stamp", false, "sfri",
                               QStringLiteral("dropped\r\rhttps://pages.example/article.html\r\r"),
                               true},
                      EntryRow{"WithStampPicture", "With Stamp", true, "mousepad",
                               kObj + QStringLiteral("\r\r"), true},
                      EntryRow{"WithStampPictureFromFirefox", "With Stamp", true, "MOZB",
                               kObj + QStringLiteral("\r\rhttps://pages.example/article.html\r\r"),
                               true}),
    [](const ::testing::TestParamInfo<EntryRow>& p) { return std::string(p.param.name); });

class PrintBoardDrop : public DropTest {};

// There is no saveBoard call, so no board file exists; the "<missing>" result shows the drop did
// not create one, and a single message asks the user to try again.
TEST_F(PrintBoardDrop, WithoutAFileTellsTheUserAndCreatesNone) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    std::unique_ptr<QMimeData> data(text(QStringLiteral("lost?")));
    drop(main().OpenPrintBoardButton, *data);
    EXPECT_EQ(boardText(), QStringLiteral("<missing>"));
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].startsWith(
        QStringLiteral("Vellora can't find the PrintBoard.  Please try again")));
    EXPECT_EQ(clipboardFormats(), before);
}

TEST_F(PrintBoardDrop, AnOpenBoardIsClosedWithTheDropQuestionAndOpenedAgain) {
    // Runs once per answer; asked is cleared and the board saved afresh each time, so every pass
    // sees exactly one question and starts from "file".
    for (const char* button : {"Save", "Don't Save"}) {
        SCOPED_TRACE(button);
        asked.clear();
        saveBoard(QStringLiteral("file"));
        session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
        main().setTop(100);
        open();
        // Puts the cursor after the four letters of "file", so the typed "+edit" makes the unsaved
        // text "file+edit".
        field().SetSelection(4, 4);
        typeInBoard(QStringLiteral("+edit"));
        // Scripts the answer before the drop asks its question.
        answer(QString::fromLatin1(button));
        std::unique_ptr<QMimeData> data(text(QStringLiteral("new")));
        drop(main().OpenPrintBoardButton, *data);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, SaveChangesDialog::kDropQuestion);
        // The drop question offers no Cancel, so the board has to close one way or the other.
        EXPECT_FALSE(asked[0].cancelEnabled);
        // Save keeps the edit, so the new entry follows "file+edit"; Don't Save discards it, so
        // the entry follows the saved "file".
        const QString expected = QString::fromLatin1(button) == QLatin1String("Save")
                                     ? QStringLiteral("file+editnew\r\r")
                                     : QStringLiteral("filenew\r\r");
        EXPECT_EQ(boardText(), expected);
        ASSERT_TRUE(PrintBoardWindow::existing());
        EXPECT_TRUE(PrintBoardWindow::existing()->isVisible());
        EXPECT_EQ(field().Text(), expected) << "the reopened board shows the new entry";
        // The reopened board sits 330 below the main window's top, which was set to 100.
        EXPECT_EQ(PrintBoardWindow::existing()->geometry().top(), 100 + 330);
        // Scripted so that any question raised by closing the reopened board is answered before
        // the next pass.
        answer(QStringLiteral("Don't Save"));
        PrintBoardWindow::existing()->close();
    }
}

// A drop never touches the user's Clipboard: one held by a program that stopped answering
// holds nothing up.
TEST_F(PrintBoardDrop, AClipboardOwnerThatDoesNotAnswerDoesNotHoldUpTheDrop) {
    saveBoard(QStringLiteral("file"));
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    // The board is open and clean, so the drop closes and reopens it without a question.
    open();
    auto* users = new QMimeData;
    users->setText(QStringLiteral("held by a frozen program"));
    // The sim treats the user's data as held by an owner that answers no request.
    sim().clipboardOwnerHangsWith(users);
    std::unique_ptr<QMimeData> data(text(QStringLiteral("new")));
    drop(main().OpenPrintBoardButton, *data);
    settle();
    EXPECT_TRUE(sim().messages().isEmpty());
    EXPECT_EQ(boardText(), QStringLiteral("filenew\r\r"));
    // The drop must not have started any read of the hung Clipboard that could wait without limit.
    EXPECT_EQ(sim().unboundedReadsOfHungClipboard(), 0);
    ASSERT_TRUE(PrintBoardWindow::existing());
    EXPECT_TRUE(PrintBoardWindow::existing()->isVisible()) << "the closed board did not open again";
    EXPECT_EQ(Clipboard::text(), QStringLiteral("held by a frozen program"));
}

TEST_F(PrintBoardDrop, AFailingWriteKeepsTheOldFileAndSaysSo) {
    saveBoard(QStringLiteral("old"));
    // Compares raw bytes, so the check also catches a truncated or partly rewritten file, not only
    // changed text.
    const QByteArray old = boardBytes();
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    // Writes fail only around the drop and are switched back at once, so the later checks and
    // teardown read and write normally.
    Files::setWritesFail(true);
    std::unique_ptr<QMimeData> data(text(QStringLiteral("new")));
    drop(main().OpenPrintBoardButton, *data);
    Files::setWritesFail(false);
    EXPECT_EQ(boardBytes(), old);
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("could not be saved")));
    EXPECT_EQ(clipboardFormats(), before);
}

class SaveNoteWindow : public DropTest {
protected:
    // Every test here drops with the With Note action, so each drop opens a note window instead of
    // saving at once.
    void SetUp() override {
        DropTest::SetUp();
        session().preferences.dropAction = dropActionNamed(QStringLiteral("With Note"));
    }
    // Dereferences the pending note window, so call it only after a With Note drop has opened one.
    DropNoteWindow& window() { return *main().findChild<Drops*>()->pendingNote(); }
};

TEST_F(SaveNoteWindow, AddNoteAppendsTheEntryWithTheNoteAtTheMomentOfTheClick) {
    saveBoard(QStringLiteral("top"));
    std::unique_ptr<QMimeData> data(text(QStringLiteral("kept words")));
    drop(main().OpenPrintBoardButton, *data, QStringLiteral("MOZB"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Add a Note"));
    // Add Note stays disabled until the note field holds text.
    EXPECT_FALSE(window().addNoteButton->isEnabled());
    QTest::keyClicks(window().noteField, QStringLiteral("remember"));
    // The stamp is taken when Add Note is clicked, 4000 ms after the drop, not at the moment of
    // the drop.
    clock.advance(4000);
    const QDateTime clicked = clock.now();
    window().addNoteButton->click();
    // On the board the note follows "Note:" with two spaces, then come the stamp, a "\r", the
    // PrintBoard separator and "\r\r".
    EXPECT_EQ(boardText(), QStringLiteral("topkept words\r\r") + kUrl +
                               QStringLiteral("\r\rNote:  remember\r\r") + stampOf(clicked) +
                               QStringLiteral("\r") + Stamp::PrintBoardSeparator +
                               QStringLiteral("\r\r"));
    EXPECT_EQ(clipboardFormats(), before);
}

TEST_F(SaveNoteWindow, CancelAddsNothingAndAMissingBoardIsReported) {
    saveBoard(QStringLiteral("unchanged"));
    open();
    std::unique_ptr<QMimeData> data(pictureDrop());
    drop(main().OpenPrintBoardButton, *data);
    // A board with no unsaved changes is closed for the drop without a question.
    EXPECT_FALSE(PrintBoardWindow::existing()) << "the clean board was closed for the drop";
    window().cancelButton->click();
    EXPECT_EQ(boardText(), QStringLiteral("unchanged"));
    EXPECT_FALSE(PrintBoardWindow::existing()) << "Cancel leaves the board closed";
    EXPECT_EQ(clipboardFormats(), before);

    // The next drop's Add Note opens it again, since the first drop closed it.
    drop(main().OpenPrintBoardButton, *data);
    // A second drop of the same data; typing one letter enables Add Note, and adding the note
    // reopens the board that the first drop closed.
    QTest::keyClicks(window().noteField, QStringLiteral("n"));
    window().addNoteButton->click();
    ASSERT_TRUE(PrintBoardWindow::existing());
    EXPECT_TRUE(PrintBoardWindow::existing()->isVisible());
    PrintBoardWindow::existing()->close();

    // With the file gone, the third drop's Add Note reports it and does not create a board.
    QFile::remove(Files::resolve(Settings::PrintBoard));
    drop(main().OpenPrintBoardButton, *data);
    QTest::keyClicks(window().noteField, QStringLiteral("n"));
    window().addNoteButton->click();
    EXPECT_EQ(sim().messages().last(),
              QStringLiteral("Vellora could not find the PrintBoard.  Please try again"));
    EXPECT_EQ(boardText(), QStringLiteral("<missing>"));
    EXPECT_EQ(clipboardFormats(), before);
}

} // namespace
