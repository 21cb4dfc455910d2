/*
 * Runs one end-to-end check once per window manager (openbox and xfwm4), each case choosing the
 * manager through the fixture's windowManager override. The check opens Preferences from the
 * palette, reads each fixed window's _NET_WM_ALLOWED_ACTIONS with xprop, and expects neither
 * maximize nor resize to be offered. Minimize is also checked, but only for Preferences and only
 * under a manager whose case says it honours the hint. Last, each window's WM_TRANSIENT_FOR owner,
 * if any, must be viewable according to xwininfo.
 */
#include "E2eTest.h"

namespace {

struct FrameCase {
    const char* name;
    PrivateDesktop::WindowManager manager;
    bool honoursMinimizeHint; // openbox keeps its minimize for every window, by design
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowFrames : public E2eTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    PrivateDesktop::WindowManager windowManager() const override { return GetParam().manager; }

    QString property(PrivateDesktop::WindowId window, const QString& name) const {
        return QString::fromUtf8(desk.run(QStringLiteral("xprop"),
                                          {QStringLiteral("-id"), QString::number(window), name})
                                     .out);
    }

    // Checks that the window belongs to no window, or to one that shows.
    void expectSoundTransientFor(PrivateDesktop::WindowId window) const {
        const QString transient = property(window, QStringLiteral("WM_TRANSIENT_FOR"));
        // xprop writes the owner's id after "# "; with no such marker the window has no owner and
        // passes.
        const int at = transient.indexOf(QLatin1String("# "));
        if (at < 0)
            return;
        // Skips the two characters of "# " so that only the owner's id is passed to xwininfo.
        const QString owner = transient.mid(at + 2).trimmed();
        const auto info = desk.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), owner});
        EXPECT_TRUE(info.out.contains("Map State: IsViewable"))
            << "transient for a window that does not show: " << transient.toStdString();
    }
};

// The palette and the Preferences window keep their layouts: the window manager lets neither
// be maximized, and the Preferences window, which has no collapse box, not be minimized.
TEST_P(WindowFrames, FixedWindowsCannotBeMaximizedAndBelongToNoHiddenWindow) {
    clickPalette(PaletteControls::Preferences);
    const PrivateDesktop::WindowId prefs =
        waitForVelloraWindow(QStringLiteral("Vellora Preferences"));
    ASSERT_NE(prefs, 0u) << "the Preferences window did not open";
    struct Window {
        const char* name;
        PrivateDesktop::WindowId id;
        bool minimize;
    } windows[] = {{"palette", paletteWindow, true}, {"Preferences", prefs, false}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        QString actions;
        // The allowed actions are read again until the close action shows up, because the list
        // means nothing before the manager has taken the window; 10000 is the limit passed to
        // waitUntil, and the ASSERT ends the test if it is reached.
        ASSERT_TRUE(waitUntil(
            [&] {
                actions = property(w.id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
                return actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"));
            },
            10000))
            << actions.toStdString();
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")))
            << actions.toStdString();
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE")))
            << actions.toStdString();
        // The palette may keep its minimize, so only windows marked false are checked, and only
        // where honoursMinimizeHint is true.
        if (GetParam().honoursMinimizeHint && !w.minimize) {
            EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")))
                << actions.toStdString();
        }
        expectSoundTransientFor(w.id);
    }
}

// The name lambda turns each case's name into the test's suffix, such as "openbox".
INSTANTIATE_TEST_SUITE_P(
    Managers, WindowFrames,
    ::testing::Values(FrameCase{"openbox", PrivateDesktop::WindowManager::Openbox, false},
                      FrameCase{"xfwm4", PrivateDesktop::WindowManager::Xfwm4, true}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
