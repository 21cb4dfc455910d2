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

namespace {

// However a job ends, the user's Clipboard comes back exactly once: one write of it, and no
// loan left outstanding.
TEST_F(JobsTest, EveryWayAJobEndsGivesTheUsersClipboardBackExactlyOnce) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool prints; // a print was asked for
    } rows[] = {
        {"printed", [this] { editorSelects(QStringLiteral("printed words")); }, true},
        {"nothing selected", [this] { editorSelects(QString()); }, false},
        {"print failed",
         [this] {
             editorSelects(QStringLiteral("words that fail"));
             sim().scriptPrintResult(-1);
         },
         true},
        {"Vellora in front",
         [this] {
             editorSelects(QStringLiteral("words not reached"));
             sim().setFront(kVelloraCreator);
         },
         false},
        {"copy key not posted",
         [this] {
             editorSelects(QStringLiteral("words not copied"));
             sim().setKeyPostingFails(true);
         },
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        sim().setKeyPostingFails(false);
        Clipboard::setMimeData(richUserClipboard());
        const Formats users = clipboardFormats();
        int givenBack = 0;
        const auto counting =
            QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&] {
                if (clipboardFormats() == users)
                    ++givenBack;
            });
        sim().clearRecord();
        r.arrange();
        main().NoStampButton->click();
        settle();
        finishPendingNotes();
        QObject::disconnect(counting);
        EXPECT_EQ(sim().prints().size(), r.prints ? 1u : 0u);
        EXPECT_EQ(clipboardFormats(), users);
        EXPECT_EQ(givenBack, 1);
        EXPECT_FALSE(ClipboardLoan::anyOutstanding());
    }
}

} // namespace
