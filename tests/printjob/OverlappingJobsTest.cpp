#include "JobStarters.h"

#include "printjob/ClipboardLoan.h"

namespace {

class OverlappingJobs : public JobsTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

// A start while another job has the Clipboard borrowed is refused with a beep alone; the first
// job ends as it would have, and the user gets exactly their own Clipboard back.
TEST_P(OverlappingJobs, ASecondStartIsRefusedAndTheUsersClipboardComesBackOnce) {
    const Starter& first = starters()[size_t(std::get<0>(GetParam()))];
    const Starter& second = starters()[size_t(std::get<1>(GetParam()))];
    ASSERT_GE(first.secondStartAfterMs, 0);
    saveBoard(QStringLiteral("the board"));
    const QString boardBefore = boardText();
    // The note window is open with a note, so that either Add Note can be pressed.
    main().DateNoteButton->click();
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
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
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
