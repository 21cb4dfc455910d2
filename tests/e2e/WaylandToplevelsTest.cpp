/*
 * Checks the toplevel-window layer on sway and KWin. Each test opens native editors and waits
 * through the session until the active window changes. It then checks that a WaylandToplevel
 * handle kept from earlier still reports state, can bring its window back, and reports when the
 * window closes. SetUp connects with the privileged flag and builds the window list. windowOf
 * looks a window up by app id in the current list.
 */
#include "platform/wayland/WaylandToplevels.h"
#include "WaylandE2eTest.h"

#include <QProcess>

namespace {

using Compositor = PrivateWaylandDesktop::Compositor;

class WaylandToplevelsTest : public WaylandE2eTest, public testing::WithParamInterface<Compositor> {
protected:
    void SetUp() override {
        startCompositor(GetParam());
        if (IsSkipped())
            return;
        m_session = connect(true);
        ASSERT_TRUE(m_session);
        QString error;
        m_windows = WaylandToplevels::create(*m_session, &error);
        ASSERT_TRUE(m_windows) << error.toStdString();
    }

    WaylandToplevel windowOf(const QString& appId) const {
        for (const WaylandToplevel& window : m_windows->windows())
            if (window.appId() == appId)
                return window;
        // A default WaylandToplevel means no match, which callers test with isNull.
        return WaylandToplevel();
    }

    std::unique_ptr<WaylandSession> m_session;
    std::unique_ptr<WaylandToplevels> m_windows;
};

TEST_P(WaylandToplevelsTest, TellsTheWindowInFrontAndBringsAnotherBack) {
    QProcess* gtk = openInEditor(kGtkEditor, "first");
    ASSERT_TRUE(gtk);
    ASSERT_TRUE(m_session->waitUntil(
        [&] { return m_windows->active().appId() == kGtkEditor.appId; }, 10000));
    // Copied while the GTK editor is in front. The copy keeps following that window's state, as
    // the later isActive and isClosed checks rely on.
    const WaylandToplevel mousepad = m_windows->active();
    EXPECT_FALSE(mousepad.title().isEmpty());
    // The process id is compared only on KWin.
    if (GetParam() == Compositor::KWin) {
        EXPECT_EQ(mousepad.pid(), gtk->processId()) << "KWin tells the process";
    }

    ASSERT_TRUE(openInEditor(kQtEditor, "second"));
    ASSERT_TRUE(m_session->waitUntil([&] { return m_windows->active().appId() == kQtEditor.appId; },
                                     10000));
    EXPECT_FALSE(mousepad.isActive());

    // The handle kept from before brings its window back.
    EXPECT_TRUE(m_windows->activate(mousepad, 5000));
    EXPECT_TRUE(m_desktop.waitForActive(kGtkEditor.appId, 5000))
        << "the compositor says " << m_desktop.activeAppId().toStdString();
    EXPECT_EQ(m_windows->active(), mousepad);

    // Once its window closed, the handle says so and activates nothing.
    m_desktop.end(gtk);
    // The kept handle's isClosed turns true without any new lookup in the list.
    EXPECT_TRUE(m_session->waitUntil([&] { return mousepad.isClosed(); }, 10000));
    EXPECT_FALSE(mousepad.activate());
    // Activation through the list also fails; the short timeout is enough because no activation is
    // expected.
    EXPECT_FALSE(m_windows->activate(mousepad, 500));
    EXPECT_TRUE(windowOf(kGtkEditor.appId).isNull());
}

TEST_P(WaylandToplevelsTest, AHandleOutlivesItsList) {
    ASSERT_TRUE(openInEditor(kGtkEditor, "text"));
    ASSERT_TRUE(m_session->waitUntil([&] { return !m_windows->active().isNull(); }, 10000));
    const WaylandToplevel kept = m_windows->active();
    // The list is destroyed first. The handle still answers appId from what it holds, but activate
    // fails.
    m_windows.reset();
    EXPECT_EQ(kept.appId(), kGtkEditor.appId);
    EXPECT_FALSE(kept.activate()) << "the list that could activate it is gone";
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandToplevelsTest,
                         testing::Values(Compositor::Sway, Compositor::KWin), compositorCaseName);

} // namespace
