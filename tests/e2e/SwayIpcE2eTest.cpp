#include "WaylandE2eTest.h"
#include "platform/wayland/SwayIpc.h"
#include "platform/wayland/WaylandKeyboard.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class SwayIpcE2eTest : public WaylandE2eTest {
protected:
    void SetUp() override {
        startCompositor(Compositor::Sway);
        if (IsSkipped())
            return;
        QString error;
        m_ipc = SwayIpc::connect(m_desktop.swaySocket(), &error);
        ASSERT_TRUE(m_ipc) << error.toStdString();
    }

    SwayIpc::Window windowOf(qint64 pid) const {
        for (const SwayIpc::Window& window : m_ipc->windows())
            if (window.pid == pid)
                return window;
        return SwayIpc::Window();
    }

    std::unique_ptr<SwayIpc> m_ipc;
};

TEST_F(SwayIpcE2eTest, FloatsAWindowOnTopAtAPlace) {
    QProcess* editor = openInEditor(kQtEditor, "text");
    ASSERT_TRUE(editor);
    const SwayIpc::Window before = windowOf(editor->processId());
    EXPECT_EQ(before.appId, kQtEditor.appId);
    EXPECT_TRUE(before.focused);
    EXPECT_FALSE(before.floating);

    // Without its title bar, the window's content is where it was put.
    EXPECT_EQ(m_ipc->run(QStringLiteral("[pid=%1] floating enable, sticky enable, border none, "
                                        "move position 100 120")
                             .arg(editor->processId())),
              QString());
    // sway moves the window once the program has answered the change of size.
    EXPECT_TRUE(waitUntil(
        [&] {
            const SwayIpc::Window after = windowOf(editor->processId());
            return after.floating && after.rect.topLeft() == QPoint(100, 120);
        },
        5000))
        << "at " << windowOf(editor->processId()).rect.y();

    EXPECT_NE(m_ipc->run(QStringLiteral("no_such_command")), QString());
    EXPECT_NE(m_ipc->run(QStringLiteral("[pid=999999] floating enable")), QString())
        << "no window matches";
}

TEST_F(SwayIpcE2eTest, ABindingRunsItsCommandOnReleaseUntilRemoved) {
    ASSERT_TRUE(openInEditor(kGtkEditor, "text"));
    const QString marker = m_desktop.home() + QStringLiteral("/pressed");
    ASSERT_EQ(m_ipc->bindOnRelease(QStringLiteral("ctrl+alt+p"), QStringLiteral("touch ") + marker),
              QString());
    QString error;
    auto session = connect();
    ASSERT_TRUE(session);
    auto keyboard = WaylandKeyboard::create(*session, &error);
    ASSERT_TRUE(keyboard) << error.toStdString();
    const QList<KeyChord> chord = {
        {{QStringLiteral("Control_L"), QStringLiteral("Alt_L"), QStringLiteral("p")}}};
    ASSERT_TRUE(keyboard->post(chord));
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(marker); }, 5000));

    ASSERT_EQ(m_ipc->unbindOnRelease(QStringLiteral("ctrl+alt+p")), QString());
    QFile::remove(marker);
    ASSERT_TRUE(keyboard->post(chord));
    EXPECT_TRUE(holdsFor([&] { return !QFileInfo::exists(marker); }, 1500));

    // A chord sway cannot read is reported, not dropped.
    EXPECT_NE(m_ipc->bindOnRelease(QStringLiteral("ctrl+alt+nosuchkey"), QStringLiteral("true")),
              QString());
    EXPECT_NE(m_ipc->unbindOnRelease(QStringLiteral("ctrl+alt+q")), QString())
        << "nothing was bound there";
}

} // namespace
