#include "JobStarters.h"

#include "../support/ProcessMemory.h"

#include "platform/Clipboard.h"
#include "printjob/ClipboardLoan.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Two hundred jobs among the ordinary tests; `make soak` asks for ten thousand.
class Soak : public JobsTest {};

// Jobs of every kind, one after another and a second one started while the first holds the
// Clipboard, in the virtual time of the manual clock: after each the user has exactly their own
// Clipboard back, nothing is left borrowed, and nothing went wrong that the user was told of.
TEST_F(Soak, EveryKindOfJobGivesTheUsersClipboardBackEveryTime) {
    const auto& all = starters();
    QRandomGenerator random(20261212);
    const int jobs = soakRounds("VELLORA_SOAK_JOBS", 200);
    // One kind of job alone (VELLORA_SOAK_KIND=AddNote), to tell which kind memory grows with.
    const Starter* kind = nullptr;
    for (const Starter& s : all) {
        if (qEnvironmentVariable("VELLORA_SOAK_KIND") == QLatin1String(s.name))
            kind = &s;
    }
    const long startKb = residentKb();
    long warmKb = startKb;
    int overlapping = 0;
    for (int i = 0; i < jobs; ++i) {
        if (i == jobs / 10)
            warmKb = residentKb();
        // The board is begun afresh now and then, so that every job meets a board of about the
        // same size and memory reflects the jobs alone.
        if (i % 100 == 0)
            saveBoard(QStringLiteral("the board"));
        const Starter& first = kind ? *kind : all[random.bounded(int(all.size()))];
        const bool overlap = !kind && first.secondStartAfterMs >= 0 && random.bounded(3) == 0;
        const Starter* second = overlap ? &all[random.bounded(int(all.size()))] : nullptr;
        // The user comes from the editor to open the note window, then selects there.
        sim().setFront(QStringLiteral("mousepad"));
        main().DateNoteButton->click();
        QTest::keyClicks(AddNoteWindow::instance().EditField3, QStringLiteral("note"));
        editorSelects(QStringLiteral("selected words %1").arg(i),
                      i % 2 ? QStringLiteral("<b>selected</b> words %1").arg(i) : QString());
        m_words = kFirst;
        first.start(*this);
        if (second) {
            ++overlapping;
            m_words = kSecond;
            clock.advance(first.secondStartAfterMs);
            second->start(*this);
        }
        settle();
        finishPendingNotes();
        // A closed window is destroyed when control returns to the event loop; this loop never
        // returns to it, so it does what the loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::string job = std::to_string(i) + ' ' + first.name +
                                (second ? std::string(" then ") + second->name : "");
        ASSERT_TRUE(sim().messages().isEmpty())
            << job << ": " << sim().messages().join('|').toStdString();
        ASSERT_EQ(sim().beeps(), second ? 1 : 0) << job;
        ASSERT_FALSE(ClipboardLoan::anyOutstanding()) << job;
        if (QLatin1String(first.name) == QLatin1String("Clear")) {
            // Clearing is what the user asked of their Clipboard; theirs is put back for the next.
            ASSERT_TRUE(Clipboard::offersText() && Clipboard::text().isEmpty()) << job;
            Clipboard::setMimeData(richUserClipboard());
        }
        ASSERT_EQ(clipboardFormats(), before) << job << ": the user's Clipboard was not given back";
        sim().clearRecord();
        // A long run reports its memory as it goes: flat, or where it grew.
        if ((i + 1) % 1000 == 0 && i + 1 < jobs) {
            std::printf("soak: %d jobs, %ld kB\n", i + 1, residentKb());
            std::fflush(stdout);
        }
    }
    const long endKb = residentKb();
    std::printf("soak: %d jobs (%d with a second start), resident memory %ld kB at the start, "
                "%ld kB after the first tenth, %ld kB at the end\n",
                jobs, overlapping, startKb, warmKb, endKb);
    RecordProperty("jobs", jobs);
    RecordProperty("startKb", int(startKb));
    RecordProperty("endKb", int(endKb));
}

} // namespace
