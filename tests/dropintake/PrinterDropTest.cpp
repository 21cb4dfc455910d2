/*
 * Drives drops on the printer icon and checks what the simulated printer received: text and
 * pictures, the font of the text runs, the date stamp, the page address a browser supplies, errors
 * and cancellations, and the note window of the With Note preference. Each of these paths must end
 * with the user's Clipboard holding the formats it held before, and several tests also check that
 * no Clipboard loan is left open and that the source application is in front again. A drop's stamp
 * is taken at the drop, while a note window's stamp is taken when Add Note is clicked. The note
 * window keeps the dropped material across a failed print, so a retry can still print it.
 */
#include "DropSupport.h"

#include "dropintake/DropNoteWindow.h"
#include "dropintake/Drops.h"
#include "printjob/ClipboardLoan.h"
#include "printjob/Messages.h"

#include <QFile>
#include <QTest>
#include <QUrl>

namespace {

// The single character a dropped picture takes up in the printed text.
const QString kObj(QChar::ObjectReplacementCharacter);
// The words dropped by the retry and borrowing tests and compared against the retry's print.
const QString kFirstWords = QStringLiteral("dropped words");

// One printing case; a null expectedBeforeStamp selects the unstamped check against expectedPlain.
struct PrintRow {
    const char* name;
    const char* pref;
    const char* kind; // "text", "styled", "picture", "both"
    // The creator the drop is credited to; it must become the user window's creator and be in
    // front again after the job.
    const char* from;
    QString expectedBeforeStamp; // the printed text up to the date line; null when not stamped
    QString expectedPlain;       // the printed text of an unstamped drop
};

void PrintTo(const PrintRow& r, std::ostream* os) {
    *os << r.name;
}

class PrinterDropRows : public DropTest, public ::testing::WithParamInterface<PrintRow> {};

TEST_P(PrinterDropRows, PrintsAsThePreferenceSaysAndGivesTheClipboardBack) {
    const PrintRow& r = GetParam();
    session().preferences.dropAction = dropActionNamed(QString::fromLatin1(r.pref));
    const QString kind = QString::fromLatin1(r.kind);
    // "styled" adds HTML with a bold red span; "picture" and "both" call pictureDrop, passing true
    // only for "both".
    std::unique_ptr<QMimeData> data(
        kind == QLatin1String("text") ? text(QStringLiteral("dropped words"))
        : kind == QLatin1String("styled")
            ? text(QStringLiteral("dropped words"),
                   QStringLiteral("<b style=\"color:#f00\">dropped words</b>"))
            : pictureDrop(kind == QLatin1String("both")));
    drop(main().PrinterIconButton, *data, QString::fromLatin1(r.from));
    // The stamp must still show dropMoment after 5000 ms more, so it is fixed when the drop is
    // taken, not when printing ends.
    clock.advance(5000); // printing later does not move the stamp's moment

    ASSERT_EQ(sim().prints().size(), 1u);
    const auto& printed = sim().prints()[0];
    if (r.expectedBeforeStamp.isNull()) {
        EXPECT_EQ(printed.text, r.expectedPlain);
    } else {
        // A stamped print ends at the stamp: "\r\r" separates it from the material and no
        // separator line follows, unlike a note print.
        EXPECT_EQ(printed.text,
                  r.expectedBeforeStamp + QStringLiteral("\r\r") + stampOf(dropMoment));
    }
    // Text is printed in 12-point Geneva, plain and black, even for the styled row whose HTML was
    // bold and red.
    if (kind == QLatin1String("text") || kind == QLatin1String("styled")) {
        EXPECT_EQ(printed.runs.at(0).family, QStringLiteral("Geneva"));
        EXPECT_EQ(printed.runs.at(0).pointSize, 12);
        EXPECT_FALSE(printed.runs.at(0).bold);
        EXPECT_EQ(printed.runs.at(0).color, QColor(Qt::black));
    } else {
        // A picture drop prints exactly one picture, and for "both" the text is not printed as
        // well.
        EXPECT_EQ(printed.pictures.size(), 1u);
    }
    EXPECT_EQ(session().userWindow.window().creator(), QString::fromLatin1(r.from));
    EXPECT_EQ(clipboardFormats(), before);
    EXPECT_EQ(sim().frontCreator(), QString::fromLatin1(r.from))
        << "the application the material came from is in front again";
}

// Only the stamped rows from "sfri" and "MOZB" expect the page address after the material; no
// "mousepad" row and no unstamped row prints an address.
INSTANTIATE_TEST_SUITE_P(
    Branches, PrinterDropRows,
    ::testing::Values(
        PrintRow{"NoStampText", "No Stamp", "text", "mousepad", QString(),
                 QStringLiteral("dropped words")},
        PrintRow{"NoStampStyledPrintsPlain", "No Stamp", "styled", "sfri", QString(),
                 QStringLiteral("dropped words")},
        PrintRow{"NoStampPicture", "No Stamp", "picture", "mousepad", QString(), kObj},
        PrintRow{"PictureWinsOverText", "No Stamp", "both", "mousepad", QString(), kObj},
        PrintRow{"WithStampFromAnEditor",
                 "With Stamp",
                 "text",
                 "mousepad",
                 QStringLiteral("dropped words"),
                 {}},
        PrintRow{"WithStampFromSafari",
                 "With Stamp",
                 "styled",
                 "sfri",
                 QStringLiteral("dropped words\r\rhttps://pages.example/article.html"),
                 {}},
        PrintRow{"WithStampPictureFromFirefox",
                 "With Stamp",
                 "picture",
                 "MOZB",
                 kObj + QStringLiteral("\r\rhttps://pages.example/article.html"),
                 {}},
        PrintRow{"WithStampPictureFromAnEditor", "With Stamp", "picture", "mousepad", kObj, {}}),
    [](const ::testing::TestParamInfo<PrintRow>& p) { return std::string(p.param.name); });

class PrinterDrop : public DropTest {};

TEST_F(PrinterDrop, UsesTheSourcePageTheBrowserAttachedToTheDrag) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("With Stamp"));
    std::unique_ptr<QMimeData> data(text(QStringLiteral("quote")));
    // The address is taken from the drag's own data, and its trailing newline does not reach the
    // print.
    data->setData(QStringLiteral("chromium/x-source-url"), "https://attached.example/page\n");
    drop(main().PrinterIconButton, *data, QStringLiteral("sfri"));
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].text.startsWith(
        QStringLiteral("quote\r\rhttps://attached.example/page\r\r")));
    // No Ctrl+L was posted, so the address was not obtained by sending keys to the source.
    EXPECT_FALSE(sim().postedKeys().contains(QStringLiteral("Ctrl+L")));
}

TEST_F(PrinterDrop, CancelledAndFailingPrintsGiveTheClipboardBack) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    std::unique_ptr<QMimeData> data(pictureDrop());
    // The first print reports -128; no message appears, and the Clipboard is still given back.
    sim().scriptPrintResult(-128);
    drop(main().PrinterIconButton, *data);
    EXPECT_TRUE(sim().messages().isEmpty());
    EXPECT_EQ(clipboardFormats(), before);

    // A -30 result shows one message, with two spaces after the colon, and one beep; the Clipboard
    // is still given back.
    sim().scriptPrintResult(-30);
    drop(main().PrinterIconButton, *data);
    EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("Printing Error:  -30")});
    EXPECT_EQ(sim().beeps(), 1);
    EXPECT_EQ(clipboardFormats(), before);
}

// A drop never touches the user's Clipboard: one held by a program that stopped answering is
// neither read nor waited for.
TEST_F(PrinterDrop, AClipboardOwnerThatDoesNotAnswerDoesNotHoldUpADrop) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    auto* users = new QMimeData;
    users->setText(QStringLiteral("held by a frozen program"));
    // The sim treats the user's data as held by an owner that answers nothing.
    sim().clipboardOwnerHangsWith(users);
    std::unique_ptr<QMimeData> data(text(QStringLiteral("dropped words")));
    drop(main().PrinterIconButton, *data);
    settle();
    EXPECT_TRUE(sim().messages().isEmpty());
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("dropped words"));
    // Neither an unbounded read of the hung Clipboard nor a loan left open is allowed, and the
    // user's text is still there afterwards.
    EXPECT_EQ(sim().unboundedReadsOfHungClipboard(), 0);
    EXPECT_EQ(Clipboard::text(), QStringLiteral("held by a frozen program"));
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
}

// The pointer comes to rest on the icon as the drag ends, while the Clipboard holds the
// dropped material or, for a browser, the page address that the job fetched.
TEST_F(PrinterDrop, ThePointerComingToRestOnTheIconDuringTheJobKeepsTheUsersClipboard) {
    // One pass per source; the same hook fires during each pass's job.
    for (const char* from : {"mousepad", "sfri"}) {
        SCOPED_TRACE(from);
        session().preferences.dropAction = dropActionNamed(QStringLiteral("With Stamp"));
        std::unique_ptr<QMimeData> data(text(QStringLiteral("dropped words")));
        // Sends an enter event to the printer icon while the job prints, as the pointer coming to
        // rest there would.
        sim().whilePrinting([this] {
            QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
            QApplication::sendEvent(main().PrinterIconButton, &enter);
        });
        drop(main().PrinterIconButton, *data, QString::fromLatin1(from));
        EXPECT_EQ(clipboardFormats(), before);
    }
    // Both passes printed; the enter events neither stopped a job nor added one.
    EXPECT_EQ(sim().prints().size(), 2u);
}

TEST_F(PrinterDrop, ABinaryFilePrintsNothing) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    // The .txt name does not decide anything: the file's bytes are examined and refused as not
    // text.
    const QString file = folder() + QStringLiteral("/photo.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10));
    f.close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    drop(main().PrinterIconButton, files);
    EXPECT_TRUE(sim().prints().empty());
    // Exactly one message, saying the file does not hold text, and nothing printed.
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("does not hold text")));
    EXPECT_EQ(clipboardFormats(), before);
}

TEST_F(PrinterDrop, ADroppedTextFilePrintsItsText) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    const QString file = folder() + QStringLiteral("/notes.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("line one\nline two\n");
    f.close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    drop(main().PrinterIconButton, files);
    ASSERT_EQ(sim().prints().size(), 1u);
    // Each "\n" in the file becomes "\r" in the printed text, including the last one.
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("line one\rline two\r"));
}

class PrintNoteWindow : public DropTest {
protected:
    // Every test here uses the With Note action, so each drop waits in a note window.
    void SetUp() override {
        DropTest::SetUp();
        session().preferences.dropAction = dropActionNamed(QStringLiteral("With Note"));
    }
    // Valid only while a note window is pending; windowOpen checks that first.
    DropNoteWindow& window() { return *main().findChild<Drops*>()->pendingNote(); }
    // Becomes false only after the window's deferred deletion has run, which is why the
    // sendPostedEvents calls come before it.
    bool windowOpen() { return main().findChild<Drops*>()->pendingNote() != nullptr; }
};

TEST_F(PrintNoteWindow, HoldsTheDropAndPrintsItWithTheNoteAtTheMomentOfTheClick) {
    // With a screen 1280 wide, the window's top-left lands at (930, 50), 350 from the right edge.
    sim().setScreenSize(QSize(1280, 740));
    std::unique_ptr<QMimeData> data(text(QStringLiteral("held words")));
    drop(main().PrinterIconButton, *data, QStringLiteral("sfri"));
    // Nothing prints before Add Note, because the window holds the drop.
    EXPECT_TRUE(sim().prints().empty());
    DropNoteWindow& w = window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().topLeft(), QPoint(1280 - 350, 50));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Add a Note to What You Are Printing"));
    EXPECT_FALSE(w.addNoteButton->isEnabled());
    QTest::keyClicks(w.noteField, QStringLiteral("why"));
    // Typing "why" is enough to enable Add Note.
    EXPECT_TRUE(w.addNoteButton->isEnabled());
    clock.advance(3000);
    const QDateTime clicked = clock.now();
    w.addNoteButton->click();
    ASSERT_EQ(sim().prints().size(), 1u);
    // A printed note has one space after "Note:", then the stamp of the click, a "\r" and the
    // print separator, with nothing after it.
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("held words\r\r") + kUrl +
                                          QStringLiteral("\r\rNote: why\r\r") + stampOf(clicked) +
                                          QStringLiteral("\r") + Stamp::PrintSeparator);
    EXPECT_EQ(clipboardFormats(), before);
    // Runs the window's deferred deletion so windowOpen can see that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windowOpen());
}

TEST_F(PrintNoteWindow, APrintErrorKeepsTheNoteAndCancelPrintsNothing) {
    std::unique_ptr<QMimeData> data(pictureDrop());
    drop(main().PrinterIconButton, *data);
    QTest::keyClicks(window().noteField, QStringLiteral("kept"));
    // The Add Note print reports -5; its message has one space after the colon and, unlike an
    // immediate print, no beep.
    sim().scriptPrintResult(-5);
    window().addNoteButton->click();
    EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("Printing Error: -5")});
    EXPECT_EQ(sim().beeps(), 0);
    // The window stays open with the typed note kept, so the user can try again.
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().noteField->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(clipboardFormats(), before);

    drop(main().PrinterIconButton, *data);
    window().cancelButton->click();
    // The failed attempt is the one recorded print; Cancel on the second drop's window adds none.
    EXPECT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(clipboardFormats(), before);
}

// The error gives the user's Clipboard back; the retry borrows it again around its own use and
// prints the material that is still held, with the note and a fresh stamp.
TEST_F(PrintNoteWindow, ARetryAfterAPrintErrorPrintsTheDropAndGivesTheClipboardBackAgain) {
    for (const bool isPicture : {false, true}) {
        SCOPED_TRACE(isPicture ? "picture" : "text");
        // Each pass clears the sim's record, so prints()[1] is always that pass's retry.
        sim().clearRecord();
        std::unique_ptr<QMimeData> data(isPicture ? pictureDrop() : text(kFirstWords));
        drop(main().PrinterIconButton, *data);
        QTest::keyClicks(window().noteField, QStringLiteral("kept"));
        sim().scriptPrintResult(-108);
        window().addNoteButton->click();
        EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("Printing Error: -108")});
        EXPECT_EQ(clipboardFormats(), before);

        // The retry's stamp comes 1000 ms after the failed attempt, which shows that each click
        // takes a fresh stamp.
        clock.advance(1000);
        const QDateTime retried = clock.now();
        window().addNoteButton->click();
        // Two prints are recorded: the failed attempt and the retry.
        ASSERT_EQ(sim().prints().size(), 2u);
        const QString material = isPicture ? kObj : kFirstWords;
        EXPECT_EQ(sim().prints()[1].text, material + QStringLiteral("\r\rNote: kept\r\r") +
                                              stampOf(retried) + QStringLiteral("\r") +
                                              Stamp::PrintSeparator);
        // A dropped picture survives into the retry; a text drop prints none.
        EXPECT_EQ(sim().prints()[1].pictures.size(), isPicture ? 1u : 0u);
        EXPECT_EQ(clipboardFormats(), before) << "the stamp was left on the Clipboard";
        EXPECT_FALSE(ClipboardLoan::anyOutstanding());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(windowOpen());
    }
}

// Once the error gave the Clipboard back, another job may borrow it; the held window then
// neither prints through it nor gives back what that job saved.
TEST_F(PrintNoteWindow, AfterAPrintErrorTheWindowWaitsForAJobThatBorrowedTheClipboard) {
    std::unique_ptr<QMimeData> data(text(kFirstWords));
    drop(main().PrinterIconButton, *data);
    QTest::keyClicks(window().noteField, QStringLiteral("kept"));
    sim().scriptPrintResult(-108);
    window().addNoteButton->click();
    // With the Clipboard given back, the editor's selection and the No Stamp button start a second
    // job that borrows it.
    editorSelects(QStringLiteral("selected words"));
    main().NoStampButton->click();
    clock.advance(1500);
    // Add Note is refused with a beep while that job runs, and Cancel then abandons the held drop.
    window().addNoteButton->click();
    window().cancelButton->click();
    EXPECT_EQ(sim().beeps(), 1) << "Add Note is refused while the other job borrows";
    // Lets the other job finish; its print of the selection is the second one recorded, and the
    // held words are never printed.
    settle();
    ASSERT_EQ(sim().prints().size(), 2u);
    EXPECT_EQ(sim().prints()[1].text, QStringLiteral("selected words"));
    EXPECT_EQ(clipboardFormats(), before);
}

TEST_F(PrintNoteWindow, ClosingTheWindowAbandonsTheJobAsCancelDoes) {
    std::unique_ptr<QMimeData> data(text(QStringLiteral("abandoned")));
    drop(main().PrinterIconButton, *data);
    // Closing the window instead of pressing Cancel makes it go away, prints nothing and leaves
    // the Clipboard unchanged.
    window().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(clipboardFormats(), before);
    EXPECT_TRUE(sim().prints().empty());
}

} // namespace
