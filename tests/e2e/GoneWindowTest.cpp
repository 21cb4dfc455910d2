/*
 * Checks how Vellora behaves when the window the window manager names active no longer exists. The
 * test puts the user's Clipboard in place, quits the editor, then forces the root's
 * _NET_ACTIVE_WINDOW back to the dead window's id. It then clicks No Stamp and expects three
 * things: a message box, Vellora still running with its palette, and the Clipboard restored.
 */
#include "E2eTest.h"

#include <QProcess>

namespace {

const QString kUsersClipboard = QStringLiteral("The user's own Clipboard\nin two lines");

// The editor, the last window of another program, has just closed, and the window manager
// still names it as the active window, as some do for a moment.
class GoneFrontWindow : public E2eTest {
protected:
    void closeTheEditorButLeaveItNamedActive() {
        const PrivateDesktop::WindowId gone = editorWindow;
        ASSERT_TRUE(desk.activate(gone));
        desk.key(QStringLiteral("ctrl+q"));
        // An empty client geometry means the editor's window no longer exists on the desktop.
        ASSERT_TRUE(waitUntil([&] { return desk.clientGeometry(gone).isEmpty(); }, 10000))
            << "the editor did not close";
        // Writes the dead id into the root property as 32-bit hex ("32x"), overriding whatever the
        // window manager chose after the close.
        const auto set = desk.run(QStringLiteral("xprop"),
                                  {QStringLiteral("-root"), QStringLiteral("-f"),
                                   QStringLiteral("_NET_ACTIVE_WINDOW"), QStringLiteral("32x"),
                                   QStringLiteral("-set"), QStringLiteral("_NET_ACTIVE_WINDOW"),
                                   QString::number(gone)});
        ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
        ASSERT_EQ(desk.activeWindow(), gone) << "the gone window is not named active";
    }

    void expectStillRunning() {
        // waitForFinished returns false when Vellora is still running after two seconds, which is
        // the expected outcome.
        EXPECT_FALSE(vellora->waitForFinished(2000))
            << "Vellora ended: " << PrivateDesktop::logOf(vellora).toStdString();
        EXPECT_FALSE(paletteGeometry().isEmpty()) << "the palette is gone";
    }

    // Waits for one of Vellora's messages, answers it with Return and returns whether one came.
    bool dismissMessage() {
        PrivateDesktop::WindowId message = 0;
        const qint64 pid = vellora->processId();
        waitUntil(
            [&] {
                // A message is a visible window of Vellora's own process, titled "Vellora", that
                // is not the palette; the last such window found wins.
                for (auto w : desk.visibleWindows(QStringLiteral("vellora"))) {
                    if (w != paletteWindow && desk.windowPid(w) == pid &&
                        desk.windowName(w) == QLatin1String("Vellora"))
                        message = w;
                }
                return message != 0;
            },
            10000);
        if (!message)
            return false;
        desk.activate(message);
        desk.key(QStringLiteral("Return"));
        return waitUntil([&] { return desk.clientGeometry(message).isEmpty(); }, 10000);
    }
};

TEST_F(GoneFrontWindow, NoStampTellsTheUserAndGivesTheClipboardBack) {
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    ASSERT_NO_FATAL_FAILURE(closeTheEditorButLeaveItNamedActive());

    clickPalette(PaletteControls::NoStamp);

    EXPECT_TRUE(dismissMessage()) << "no message came up";
    EXPECT_NO_FATAL_FAILURE(expectStillRunning());
    // Only the Clipboard is checked, because there is no editor left to become active again as
    // expectGivenBack requires.
    expectClipboardBack(kUsersClipboard);
}

} // namespace
