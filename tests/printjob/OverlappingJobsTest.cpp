#include "DropSupport.h"

#include "dropintake/AddNoteWindowDragAndDropSave.h"
#include "dropintake/DragAndDropAddNoteWindow.h"
#include "printjob/AddNoteWindow.h"
#include "printjob/ClipboardSteps.h"

#include <QTest>
#include <functional>

namespace {

class OverlappingJobs;

// What a finished job leaves behind.
enum class Leaves { APrint, AnAppend, Nothing };

struct Starter {
    const char* name;
    std::function<void(OverlappingJobs&)> start;
    // How long after its start the job still holds the Clipboard when a second start comes;
    // negative for starters that never hold it across time.
    int secondStartAfterMs;
    Leaves leaves;
};

class OverlappingJobs : public DropTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    static const std::vector<Starter>& starters();

    void press(QAbstractButton* button) { button->click(); }
    void dropText(QWidget* target, const char* pref) {
        Module1::DragAndDropPrintPref = QString::fromLatin1(pref);
        std::unique_ptr<QMimeData> data(text(m_words));
        drop(target, *data);
    }
    void dropOnPrinter(const char* pref) { dropText(main().IconifyButton, pref); }
    void dropOnBoardButton(const char* pref) { dropText(main().PushButton1, pref); }

    // A drop with a note waits for its note window: the user types the note and adds it.
    void finishPendingNotes() {
        if (DragAndDropAddNoteWindow* w = DragAndDropAddNoteWindow::existing()) {
            QTest::keyClicks(w->EditField1, QStringLiteral("n"));
            w->AddNotePushButton->click();
        }
        if (AddNoteWindowDragAndDropSave* w = AddNoteWindowDragAndDropSave::existing()) {
            QTest::keyClicks(w->AddNoteEditFieldDragAndDrop, QStringLiteral("n"));
            w->AddNoteDandDSave->click();
        }
        settle();
    }

    static inline const QString kFirst = QStringLiteral("dropped words");
    static inline const QString kSecond = QStringLiteral("second drop");
    // What the next drop carries: the second start's drop is told apart from the first's.
    QString m_words = kFirst;
};

const std::vector<Starter>& OverlappingJobs::starters() {
    using J = OverlappingJobs;
    // Print jobs are met a second and a half in: the copy was posted and its material is on
    // the Clipboard.
    static const std::vector<Starter> all = {
        {"NoStamp", [](J& t) { t.press(t.main().VLPrintOneCopyNoStamp); }, 1500, Leaves::APrint},
        {"WithStamp", [](J& t) { t.press(t.main().VLPrintOneCopy); }, 1500, Leaves::APrint},
        {"CopiesNoStamp", [](J& t) { t.press(t.main().VLPrintMultpleCopiesNoStamp); }, 1500,
         Leaves::APrint},
        {"CopiesWithStamp", [](J& t) { t.press(t.main().VLPrintMultipleCopies); }, 1500,
         Leaves::APrint},
        {"AddNote", [](J& t) { t.press(AddNoteWindow::instance().AddNoteButton); }, 500,
         Leaves::APrint},
        {"AddNoteCopies", [](J& t) { t.press(AddNoteWindow::instance().AddNotePrMultButton); }, 500,
         Leaves::APrint},
        {"PrinterDropWithNote", [](J& t) { t.dropOnPrinter("With Note"); }, 0, Leaves::APrint},
        {"BoardDropWithNote", [](J& t) { t.dropOnBoardButton("With Note"); }, 0, Leaves::AnAppend},
        {"PrintClipboard", [](J& t) { t.press(t.main().PrintClipboardPushButton); }, -1,
         Leaves::Nothing},
        {"CtrlClickPrinter",
         [](J& t) {
             t.sim().setCommandKey(true);
             t.press(t.main().IconifyButton);
             t.sim().setCommandKey(false);
         },
         -1, Leaves::Nothing},
        {"Clear", [](J& t) { t.press(t.main().ClearClipboardPushButton); }, -1, Leaves::Nothing},
        {"SaveToPrintBoard", [](J& t) { t.press(t.main().ClipboardToPrintBoardPushButton); }, -1,
         Leaves::Nothing},
        {"PrinterDropNoStamp", [](J& t) { t.dropOnPrinter("No Stamp"); }, -1, Leaves::Nothing},
        {"PrinterDropWithStamp", [](J& t) { t.dropOnPrinter("With Stamp"); }, -1, Leaves::Nothing},
        {"BoardDropNoStamp", [](J& t) { t.dropOnBoardButton("No Stamp"); }, -1, Leaves::Nothing},
        {"BoardDropWithStamp", [](J& t) { t.dropOnBoardButton("With Stamp"); }, -1,
         Leaves::Nothing},
    };
    return all;
}

// The first eight starters hold the Clipboard across time; any starter may come second.
constexpr int kHolding = 8;

// A start while another job has the Clipboard borrowed is refused with a beep alone; the first
// job ends as it would have, and the user gets exactly their own Clipboard back.
TEST_P(OverlappingJobs, ASecondStartIsRefusedAndTheUsersClipboardComesBackOnce) {
    const Starter& first = starters()[size_t(std::get<0>(GetParam()))];
    const Starter& second = starters()[size_t(std::get<1>(GetParam()))];
    ASSERT_GE(first.secondStartAfterMs, 0);
    saveBoard(QStringLiteral("the board"));
    const QString boardBefore = boardText();
    // The note window is open with a note, so that either Add Note can be pressed.
    main().PrintOneCopyWNote->click();
    QTest::keyClicks(AddNoteWindow::instance().EditField3, QStringLiteral("my note"));
    editorSelects(QStringLiteral("selected words"));

    first.start(*this);
    m_words = kSecond;
    clock.advance(first.secondStartAfterMs);
    ASSERT_EQ(sim().beeps(), 0);
    second.start(*this);
    EXPECT_EQ(sim().beeps(), 1) << "the second start is refused with a beep";
    settle();
    finishPendingNotes();

    EXPECT_EQ(sim().prints().size(), first.leaves == Leaves::APrint ? 1u : 0u);
    const QString board = boardText();
    if (first.leaves == Leaves::AnAppend) {
        EXPECT_TRUE(board.startsWith(boardBefore)) << board.toStdString();
        EXPECT_EQ(board.count(kFirst), 1) << board.toStdString();
        for (const QString& stranger :
             {kSecond, QStringLiteral("selected words"), QStringLiteral("the user's own")})
            EXPECT_FALSE(board.contains(stranger)) << board.toStdString();
    } else {
        EXPECT_EQ(board, boardBefore);
    }
    EXPECT_EQ(sim().beeps(), 1);
    EXPECT_TRUE(sim().messages().isEmpty()) << sim().messages().join('|').toStdString();
    EXPECT_EQ(clipboardFormats(), before) << "the user's Clipboard was not given back whole";
    EXPECT_FALSE(ClipboardSteps::borrowing());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlappingJobs,
    ::testing::Combine(::testing::Range(0, kHolding),
                       ::testing::Range(0, int(OverlappingJobs::starters().size()))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
        const auto& s = OverlappingJobs::starters();
        return std::string(s[size_t(std::get<0>(p.param))].name) + "_then_" +
               s[size_t(std::get<1>(p.param))].name;
    });

} // namespace
