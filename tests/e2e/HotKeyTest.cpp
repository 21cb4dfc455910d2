#include "PrivateDesktop.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A private desktop on which small programs register Ctrl+Alt+letter through the X11 hot keys
// and report what they get; the keys are pressed with xdotool as a keyboard does.
class HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing =
            PrivateDesktop::missingTools({QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                                          QStringLiteral("xdotool"), QStringLiteral("xprop")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << missing.join(QStringLiteral(", ")).toStdString()
                         << " (scripts/install-deps installs them)";
        for (const char* helper : {HOTKEY_PROBE, KEY_GRABBER}) {
            if (!QFileInfo(QString::fromLocal8Bit(helper)).isExecutable())
                GTEST_SKIP() << "not built: " << helper;
        }
        const QString failure = desk.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // Starts a program that registers Ctrl+Alt+letter (with "window", it also shows a window);
    // returns it once it has told the outcome.
    QProcess* registerElsewhere(char letter, const QStringList& more = {}) {
        QProcess* probe = desk.launch(QStringLiteral(HOTKEY_PROBE),
                                      QStringList{QString(QLatin1Char(letter))} + more);
        EXPECT_TRUE(probe);
        EXPECT_TRUE(waitUntil([&] { return !registration(probe).isEmpty(); }, 15000))
            << PrivateDesktop::logOf(probe).toStdString();
        return probe;
    }

    static QString registration(const QProcess* probe) {
        const QByteArray log = PrivateDesktop::logOf(probe);
        const int at = log.indexOf("registration: ");
        if (at < 0 || log.indexOf('\n', at) < 0)
            return QString();
        return QString::fromLatin1(log.mid(at + 14, log.indexOf('\n', at) - at - 14));
    }

    static int releases(const QProcess* probe) {
        return int(PrivateDesktop::logOf(probe).count("released: "));
    }

    // Runs xdotool with a whole gesture ("keydown ctrl+alt+p sleep 1 keyup ctrl+alt+p").
    void gesture(const QString& commands) {
        const PrivateDesktop::Output done =
            desk.run(QStringLiteral("xdotool"), commands.split(QLatin1Char(' ')));
        ASSERT_EQ(done.exitCode, 0) << commands.toStdString() << ": " << done.err.toStdString();
    }

    // Checks that the gesture raised exactly one more release, and no late one after it.
    void expectOneRelease(QProcess* probe, const QString& commands) {
        const int before = releases(probe);
        ASSERT_NO_FATAL_FAILURE(gesture(commands));
        EXPECT_TRUE(waitUntil([&] { return releases(probe) > before; }, 3000))
            << commands.toStdString() << ": no release";
        EXPECT_TRUE(holdsFor([&] { return releases(probe) == before + 1; }, 700))
            << commands.toStdString() << ": " << releases(probe) - before << " releases\n"
            << PrivateDesktop::logOf(probe).toStdString();
    }

    PrivateDesktop desk;
};

TEST_F(HotKeyTest, EachPressOfCtrlAltPRaisesOneReleaseHowEverItIsHeld) {
    QProcess* probe = registerElsewhere('p');
    ASSERT_EQ(registration(probe), QStringLiteral("Registered"));

    expectOneRelease(probe, QStringLiteral("key ctrl+alt+p"));
    // Held past the auto-repeat delay: the keyboard repeats p until it goes up.
    expectOneRelease(probe, QStringLiteral("keydown ctrl+alt+p sleep 1.2 keyup ctrl+alt+p"));
    // Ctrl and Alt let go first while p still repeats.
    expectOneRelease(probe,
                     QStringLiteral("keydown ctrl+alt+p sleep 1 keyup ctrl+alt sleep 0.5 keyup p"));
    // CapsLock and NumLock on.
    ASSERT_NO_FATAL_FAILURE(gesture(QStringLiteral("key Caps_Lock Num_Lock")));
    expectOneRelease(probe, QStringLiteral("key ctrl+alt+p"));
    ASSERT_NO_FATAL_FAILURE(gesture(QStringLiteral("key Caps_Lock Num_Lock")));
    // Other modifiers or none are not the hot key.
    ASSERT_NO_FATAL_FAILURE(gesture(QStringLiteral("key p ctrl+p alt+p ctrl+alt+shift+p")));
    EXPECT_TRUE(holdsFor([&] { return releases(probe) == 4; }, 700))
        << PrivateDesktop::logOf(probe).toStdString();
}

TEST_F(HotKeyTest, CombinationHeldByAnotherProgramIsReportedAndStaysWithIt) {
    QProcess* first = registerElsewhere('p');
    ASSERT_EQ(registration(first), QStringLiteral("Registered"));
    QProcess* second = registerElsewhere('p');
    EXPECT_EQ(registration(second), QStringLiteral("HeldElsewhere"));

    expectOneRelease(first, QStringLiteral("key ctrl+alt+p"));
    EXPECT_EQ(releases(second), 0);
}

// The key goes to the hot key even when one of the application's own windows has the focus,
// and that window does not type it.
TEST_F(HotKeyTest, OwnFocusedWindowDoesNotGetTheHotKey) {
    QProcess* probe = registerElsewhere('p', {QStringLiteral("window")});
    ASSERT_EQ(registration(probe), QStringLiteral("Registered"));
    const PrivateDesktop::WindowId window =
        desk.waitForWindow(QStringLiteral("hotkey-probe"), 10000);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(desk.activate(window));

    expectOneRelease(probe, QStringLiteral("key ctrl+alt+p"));
    ASSERT_NO_FATAL_FAILURE(gesture(QStringLiteral("key x")));
    EXPECT_TRUE(
        waitUntil([&] { return PrivateDesktop::logOf(probe).contains("window key: x"); }, 3000))
        << "the window never had the keys";
    EXPECT_FALSE(PrivateDesktop::logOf(probe).contains("window key: p"));
}

// A program that holds the combination in one lock state only must not leave the application
// with grabs for the other states, which would take Ctrl+Alt+p with CapsLock from everyone.
TEST_F(HotKeyTest, RefusedRegistrationLeavesNoGrabBehind) {
    QProcess* grabber = desk.launch(QStringLiteral(KEY_GRABBER), {QStringLiteral("p")});
    ASSERT_TRUE(grabber);
    ASSERT_TRUE(
        waitUntil([&] { return PrivateDesktop::logOf(grabber).contains("grabbed"); }, 10000))
        << PrivateDesktop::logOf(grabber).toStdString();

    QProcess* refused = registerElsewhere('p');
    EXPECT_EQ(registration(refused), QStringLiteral("HeldElsewhere"));
    desk.end(grabber);

    QProcess* next = registerElsewhere('p');
    EXPECT_EQ(registration(next), QStringLiteral("Registered"));
    ASSERT_NO_FATAL_FAILURE(gesture(QStringLiteral("key Caps_Lock")));
    expectOneRelease(next, QStringLiteral("key ctrl+alt+p"));
}

TEST_F(HotKeyTest, FollowsTheLetterToItsKeyWhenTheLayoutChanges) {
    if (!PrivateDesktop::missingTools({QStringLiteral("setxkbmap")}).isEmpty())
        GTEST_SKIP() << "not installed: setxkbmap";
    QProcess* probe = registerElsewhere('a');
    ASSERT_EQ(registration(probe), QStringLiteral("Registered"));
    expectOneRelease(probe, QStringLiteral("key ctrl+alt+a"));

    // The French layout puts a where q was.
    ASSERT_EQ(desk.run(QStringLiteral("setxkbmap"), {QStringLiteral("fr")}).exitCode, 0);
    expectOneRelease(probe, QStringLiteral("key ctrl+alt+a"));
}

} // namespace
