#include "platform/wayland/MutterRemoteDesktop.h"
#include "WaylandE2eTest.h"
#include "platform/wayland/WaylandToplevels.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

namespace {

QByteArray textOf(const ClipboardContents& formats, const QString& mime) {
    for (const ClipboardFormat& format : formats)
        if (format.mime == mime)
            return format.bytes;
    return QByteArray();
}

// GNOME's Clipboard and keys through mutter's remote-desktop session, against headless mutter
// and native editors.
class MutterRemoteDesktopTest : public WaylandE2eTest {
protected:
    void SetUp() override {
        startCompositor(Compositor::Mutter);
        if (IsSkipped())
            return;
        QString error;
        m_remote = MutterRemoteDesktop::start(&error, bus());
        ASSERT_TRUE(m_remote) << error.toStdString();
    }

    void TearDown() override {
        m_remote.reset();
        WaylandE2eTest::TearDown();
    }

    // Headless mutter's seat has no keyboard until the first posted key, which the focused
    // program then misses; a real seat has one. A lone Shift makes it.
    void wakeKeyboard() {
        ASSERT_TRUE(m_remote->post({chordOf({"Shift_L"})}));
        EXPECT_TRUE(waitUntil(
            [&] {
                return m_desktop.run(QStringLiteral("wayland-info"), {})
                    .out.contains("capabilities: keyboard");
            },
            10000))
            << "the seat got no keyboard";
    }

    // Posts select-all and copy until a copy arrives: mutter tells no one which window is in
    // front, so the copy itself says the editor has the focus. Returns whether one arrived.
    bool copyAll(int timeoutMs = 30000) {
        return waitUntil(
            [&] {
                const quint64 before = m_remote->selectionSerial();
                return m_remote->post({chordOf({"Control_L", "a"})}) &&
                       m_remote->post(KeyChords::copy(WindowKind::Other)) &&
                       m_remote->waitUntil([&] { return m_remote->selectionSerial() != before; },
                                           2000);
            },
            timeoutMs);
    }

    std::unique_ptr<MutterRemoteDesktop> m_remote;
};

class MutterEditorTest : public MutterRemoteDesktopTest,
                         public testing::WithParamInterface<WaylandEditor> {};

TEST_P(MutterEditorTest, TheEditorsCopyIsReadAndOursIsPastedIntoIt) {
    const WaylandEditor& editor = GetParam();
    EXPECT_EQ(m_remote->read().status, ClipboardReadStatus::Empty);
    // A chord with a key that is no keysym is refused whole.
    EXPECT_FALSE(m_remote->post({chordOf({"Control_L", "NoSuchKey"})}));
    wakeKeyboard();
    const QByteArray text = "Copied through mutter\nsecond line, ünïcode";
    ASSERT_TRUE(
        m_desktop.launch(editor.program, {writeFile(QStringLiteral("document.txt"), text)}));
    ASSERT_TRUE(copyAll()) << editor.name << " copied nothing";
    EXPECT_FALSE(m_remote->holdsSelection());

    const MutterRemoteDesktop::ReadResult read = m_remote->read();
    ASSERT_EQ(read.status, ClipboardReadStatus::Read);
    EXPECT_EQ(textOf(read.formats, QStringLiteral("text/plain;charset=utf-8")), text);
    EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join(QLatin1Char(' ')).toStdString();
    QStringList names = ClipboardFormats::namesOf(read.formats);
    EXPECT_EQ(names.removeDuplicates(), 0) << "each format is read once";
    if (editor.program == kGtkEditor.program) {
        EXPECT_LT(names.size(), m_remote->offered().size()) << "mutter lists GTK's formats twice";
    }

    // Ours, pasted over the whole document (still selected), comes back in its next copy.
    const QByteArray pasted = " and pasted: ünïcode";
    const ClipboardContents ours = {{QStringLiteral("text/plain;charset=utf-8"), pasted},
                                    {QStringLiteral("text/plain"), pasted},
                                    {QStringLiteral("UTF8_STRING"), pasted}};
    QSignalSpy lost(m_remote.get(), &MutterRemoteDesktop::selectionLost);
    ASSERT_TRUE(m_remote->write(ours));
    EXPECT_TRUE(m_remote->holdsSelection());
    EXPECT_EQ(m_remote->read().formats, ours) << "our own Clipboard is answered from our copy";
    // GTK may take a key before it heard of the new Clipboard, and paste its own: each try gives
    // ours again.
    QByteArray after;
    EXPECT_TRUE(waitUntil(
        [&] {
            if (!m_remote->holdsSelection() && !m_remote->write(ours))
                return false;
            if (!m_remote->post({chordOf({"Control_L", "v"})}) || !copyAll(3000))
                return false;
            after = textOf(m_remote->read().formats, QStringLiteral("text/plain;charset=utf-8"));
            return after == pasted;
        },
        20000))
        << "the editor holds \"" << after.toStdString() << "\"";
    EXPECT_GE(lost.count(), 1);
    EXPECT_FALSE(m_remote->holdsSelection());

    // Emptied through the session, nobody owns it.
    ASSERT_TRUE(m_remote->write({}));
    EXPECT_EQ(m_remote->read().status, ClipboardReadStatus::Empty);
}

std::string editorName(const testing::TestParamInfo<WaylandEditor>& editor) {
    return editor.param.name;
}

INSTANTIATE_TEST_SUITE_P(Editors, MutterEditorTest, testing::Values(kGtkEditor, kQtEditor),
                         editorName);

TEST_F(MutterRemoteDesktopTest, TheSessionEndsWithMutter) {
    QSignalSpy closed(m_remote.get(), &MutterRemoteDesktop::closed);
    m_desktop.endCompositor();
    ASSERT_TRUE(m_remote->waitUntil([&] { return !m_remote->isOpen(); }, 10000));
    EXPECT_EQ(closed.count(), 1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(m_remote->read().status, ClipboardReadStatus::Broken);
    EXPECT_FALSE(m_remote->post(KeyChords::copy(WindowKind::Other)));
    EXPECT_FALSE(m_remote->write({{QStringLiteral("text/plain"), "x"}}));
    EXPECT_LT(clock.elapsed(), 5000) << "a closed session waited for its deadlines";
}

// GNOME tells no program which window is in front: no window list on Wayland, and mutter's bus
// names list none either (gnome-shell's Introspect answers only its own allowed callers).
TEST_F(MutterRemoteDesktopTest, TellsNoWindowInFront) {
    const auto session = connect();
    ASSERT_TRUE(session);
    QString error;
    EXPECT_FALSE(WaylandToplevels::create(*session, &error));
    const QStringList names = bus().interface()->registeredServiceNames().value();
    QStringList mutters;
    for (const QString& name : names)
        if (name.startsWith(QLatin1String("org.gnome.")))
            mutters << name;
    mutters.sort();
    EXPECT_EQ(mutters,
              QStringList({"org.gnome.Mutter.DisplayConfig", "org.gnome.Mutter.IdleMonitor",
                           "org.gnome.Mutter.InputMapping", "org.gnome.Mutter.RemoteDesktop",
                           "org.gnome.Mutter.ScreenCast"}));
}

} // namespace
