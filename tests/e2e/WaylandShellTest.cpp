#include "WaylandE2eTest.h"
#include "platform/wayland/WaylandToplevels.h"

#include <QProcess>

namespace {

// A Qt window with KDE's panel role stays where it is put, moves when told, and never takes the
// focus from the window the user works in.
class WaylandShellTest : public WaylandE2eTest {
protected:
    void SetUp() override {
        startCompositor(Compositor::KWin);
        if (IsSkipped())
            return;
        m_session = connect(true);
        ASSERT_TRUE(m_session);
        QString error;
        m_windows = WaylandToplevels::create(*m_session, &error);
        ASSERT_TRUE(m_windows) << error.toStdString();
    }

    WaylandToplevel panel() const {
        for (const WaylandToplevel& window : m_windows->windows())
            if (window.title() == QLatin1String("plasma-panel-probe"))
                return window;
        return WaylandToplevel();
    }

    std::unique_ptr<WaylandSession> m_session;
    std::unique_ptr<WaylandToplevels> m_windows;
};

TEST_F(WaylandShellTest, APanelStaysUnfocusedWhereItIsPut) {
    ASSERT_TRUE(openInEditor(kGtkEditor, "the user's document"));
    QProcess* probe = m_desktop.launch(QStringLiteral(PLASMA_PANEL_PROBE),
                                       {QStringLiteral("300"), QStringLiteral("200")});
    ASSERT_TRUE(probe);
    // Its output is a file, so its input stays a pipe of ours.
    ASSERT_TRUE(
        waitUntil([&] { return PrivateWaylandDesktop::logOf(probe).contains("ready"); }, 15000))
        << PrivateWaylandDesktop::logOf(probe).toStdString();
    ASSERT_TRUE(m_session->waitUntil([&] { return !panel().isNull(); }, 5000));
    EXPECT_TRUE(m_session->waitUntil(
        [&] { return panel().geometry().topLeft() == QPoint(300, 200); }, 5000))
        << "at " << panel().geometry().x() << "," << panel().geometry().y();
    EXPECT_EQ(m_windows->active().appId(), kGtkEditor.appId) << "the panel took the focus";

    // A slide is a series of positions.
    for (int x : {340, 380, 420}) {
        probe->write(QByteArray::number(x) + " 200\n");
        ASSERT_TRUE(probe->waitForBytesWritten(5000));
        EXPECT_TRUE(m_session->waitUntil(
            [&] { return panel().geometry().topLeft() == QPoint(x, 200); }, 5000))
            << "not moved to " << x << ": at " << panel().geometry().x();
    }
    EXPECT_TRUE(m_windows->active().appId() == kGtkEditor.appId);
    EXPECT_EQ(m_desktop.activeAppId(), kGtkEditor.appId);
}

} // namespace
