#include "JobStarters.h"

#include "printjob/ClipboardLoan.h"
#include "printjob/Messages.h"

#include <QClipboard>
#include <stdexcept>

namespace {

class UsersClipboard : public JobsTest, public ::testing::WithParamInterface<std::string> {
protected:
    const Starter& starter() const {
        for (const Starter& s : starters()) {
            if (s.name == GetParam())
                return s;
        }
        throw std::invalid_argument(GetParam());
    }
    void openNoteWindow() {
        main().DateNoteButton->click();
        QTest::keyClicks(AddNoteWindow::instance().EditField3, QStringLiteral("my note"));
        editorSelects(QStringLiteral("selected words"));
    }
};

// The user copies something else while the Print dialog is up: that copy is theirs, newer than
// the Clipboard the job kept, and the end of the job leaves it there.
using NewerCopy = UsersClipboard;

TEST_P(NewerCopy, ACopyMadeDuringTheJobIsNotOverwrittenByTheOlderClipboard) {
    openNoteWindow();
    sim().whilePrinting([this] {
        auto* newer = new QMimeData;
        newer->setText(QStringLiteral("copied while the Print dialog was up"));
        sim().userCopies(newer);
    });
    starter().start(*this);
    settle();
    finishPendingNotes();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(Clipboard::text(), QStringLiteral("copied while the Print dialog was up"));
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
}

// The jobs that print and hold the Clipboard while they do.
INSTANTIATE_TEST_SUITE_P(Jobs, NewerCopy,
                         ::testing::Values("NoStamp", "WithStamp", "CopiesNoStamp",
                                           "CopiesWithStamp", "AddNote", "AddNoteCopies",
                                           "PrinterDropWithNote", "PrinterDropNoStamp",
                                           "PrinterDropWithStamp"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// A Clipboard whose owner does not hand over every format in time cannot be given back whole:
// the job does not start, says why, and the Clipboard stays the owner's, untouched.
using NotWhole = UsersClipboard;

TEST_P(NotWhole, AClipboardThatCannotBeKeptWholeIsToldAndNeverReplaced) {
    openNoteWindow();
    QMimeData* users = richUserClipboard();
    sim().clipboardOwnerIsSlowWith(users, {QStringLiteral("application/x-office-private")});
    const Formats owners = clipboardFormats();
    sim().clearRecord();

    starter().start(*this);
    settle();
    finishPendingNotes();

    EXPECT_TRUE(sim().prints().empty());
    EXPECT_EQ(sim().messages(), QStringList{Wording::forDesktop(Messages::ClipboardNotWhole)});
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData(), users) << "the Clipboard was replaced";
    EXPECT_EQ(clipboardFormats(), owners);
    EXPECT_FALSE(ClipboardLoan::anyOutstanding());
}

// Every job that keeps the user's Clipboard aside.
INSTANTIATE_TEST_SUITE_P(Jobs, NotWhole,
                         ::testing::Values("NoStamp", "WithStamp", "CopiesNoStamp",
                                           "CopiesWithStamp", "AddNote", "AddNoteCopies"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace
