/*
 * Starts a second Vellora on its own private desktop beside the fixture's one, both using the
 * fixture's resources folder, and for eight rounds gives each copy a different Clipboard text and
 * clicks both Save to PrintBoard buttons back to back. It then reads the PrintBoard file once and
 * lists every round's entry of either display that it lacks, and checks that the last prepared
 * line survived.
 */
#include "E2eTest.h"

#include <QFile>
#include <QProcess>
#include <QTextDocument>

namespace {

// Two copies of Vellora of one user on two displays, sharing one "Vellora Resources": both save
// to the PrintBoard at the same moment, and every entry is kept.
class SharedBoardE2e : public E2eTest {
protected:
    // Each round saves two entries, so all 8 rounds must leave 16 on the board; the count also
    // appears in each entry's text, as "round 2 of 8".
    static constexpr int kRounds = 8;

    // A board of some megabytes, so that each append takes a while.
    void prepareResources(const QString& folder) override {
        QStringList lines;
        for (int i = 1; i <= 60000; ++i)
            lines << QStringLiteral("Entry %1 of the board both copies share").arg(i);
        QTextDocument board;
        // The 60000 lines are stored as the HTML that toHtml() makes of them, so the board starts
        // at some megabytes.
        board.setPlainText(lines.join(QLatin1Char('\n')));
        QFile file(folder + QStringLiteral("/PrintBoard"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(board.toHtml().toUtf8());
    }
    QByteArray boardBytes() const {
        QFile file(resourcesFolder() + QStringLiteral("/PrintBoard"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString entry(const char* display, int round) {
        return QStringLiteral("Saved on the %1 display, round %2 of %3.")
            .arg(QLatin1String(display))
            .arg(round)
            .arg(kRounds);
    }
};

TEST_F(SharedBoardE2e, TwoCopiesSavingAtOnceKeepEveryEntry) {
    PrivateDesktop other;
    const QString failure = other.start(windowManager());
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QProcess* second = other.launch(bundleProgram());
    ASSERT_TRUE(second) << "cannot start the second Vellora";
    PrivateDesktop::WindowId secondPalette = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Only a window of the second process with the full display's size counts, so another
            // window of either copy is never taken for its palette.
            for (PrivateDesktop::WindowId w : other.visibleWindows(QStringLiteral("vellora"))) {
                if (other.windowPid(w) == second->processId() &&
                    other.clientGeometry(w).size() == PaletteControls::FullDisplay)
                    secondPalette = w;
            }
            return secondPalette != 0;
        },
        20000))
        << "the second Vellora showed no palette:\n"
        << PrivateDesktop::logOf(second).toStdString();
    // The control's centre is relative to the palette, so the palette's top-left makes it a point
    // on the other display.
    const QPoint secondButton =
        other.clientGeometry(secondPalette).topLeft() + PaletteControls::SaveToPrintBoard.center();

    for (int round = 1; round <= kRounds; ++round) {
        const QString first = entry("first", round);
        const QString otherOne = entry("second", round);
        ASSERT_TRUE(desk.setClipboard(first));
        ASSERT_TRUE(other.setClipboard(otherOne));
        // As near the same moment as two displays allow.
        desk.click(onPalette(PaletteControls::SaveToPrintBoard));
        other.click(secondButton);
        // The result is not checked: a round whose entries are late still goes on, and the final
        // check names what is missing.
        waitUntil(
            [&] {
                const QByteArray board = boardBytes();
                return board.contains(first.toUtf8()) && board.contains(otherOne.toUtf8());
            },
            10000);
    }

    const QByteArray board = boardBytes();
    QStringList lost;
    for (int round = 1; round <= kRounds; ++round) {
        for (const char* display : {"first", "second"}) {
            if (!board.contains(entry(display, round).toUtf8()))
                lost << entry(display, round);
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << "lost: " << lost.join(QStringLiteral(" | ")).toStdString();
    // The prepared board's last line must still be there, so neither save replaced the existing
    // board.
    EXPECT_TRUE(board.contains("Entry 60000 of the board both copies share"));
    other.end(second);
}

} // namespace
