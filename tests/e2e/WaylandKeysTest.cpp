#include "WaylandE2eTest.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/wayland/WaylandKeyboard.h"

#include <QProcess>

namespace {

using Compositor = PrivateWaylandDesktop::Compositor;
using KeysCase = std::tuple<Compositor, WaylandEditor>;

// The editor really copies when the layer posts its keys: select all, then the copy command,
// and the Clipboard read through data-control holds the document's text.
class WaylandKeysTest : public WaylandE2eTest, public testing::WithParamInterface<KeysCase> {
protected:
    void SetUp() override {
        startCompositor(std::get<0>(GetParam()));
        if (IsSkipped())
            return;
        m_session = connect(true);
        ASSERT_TRUE(m_session);
        QString error;
        m_keyboard = WaylandKeyboard::create(*m_session, &error);
        ASSERT_TRUE(m_keyboard) << error.toStdString();
        m_clipboard = WaylandClipboard::create(*m_session, &error);
        ASSERT_TRUE(m_clipboard) << error.toStdString();
    }

    std::unique_ptr<WaylandSession> m_session;
    std::unique_ptr<WaylandKeyboard> m_keyboard;
    std::unique_ptr<WaylandClipboard> m_clipboard;
};

TEST_P(WaylandKeysTest, TheEditorCopiesItsSelection) {
    const WaylandEditor& editor = std::get<1>(GetParam());
    const QByteArray text = "Copied through posted keys\nsecond line, ünïcode";
    ASSERT_TRUE(openInEditor(editor, text));
    const quint64 before = m_clipboard->selectionSerial();
    // A chord with a key the layout lacks is refused whole: not even its Ctrl goes out.
    EXPECT_FALSE(m_keyboard->post({{{QStringLiteral("Control_L"), QStringLiteral("NoSuchKey")}}}));
    ASSERT_TRUE(m_keyboard->post({{{QStringLiteral("Control_L"), QStringLiteral("a")}}}));
    ASSERT_TRUE(m_keyboard->post(KeyChords::copy(WindowKind::Other)));
    ASSERT_TRUE(
        m_session->waitUntil([&] { return m_clipboard->selectionSerial() != before; }, 10000))
        << "no copy arrived from " << editor.name << " through "
        << m_keyboard->protocol().toStdString();
    const WaylandClipboard::ReadResult read = m_clipboard->read();
    ASSERT_EQ(read.status, WaylandClipboard::ReadStatus::Read);
    bool found = false;
    for (const ClipboardFormat& format : read.formats)
        if (format.mime.startsWith(QLatin1String("text/plain")))
            found = found || format.bytes == text;
    EXPECT_TRUE(found) << "the copy holds " << read.formats.size() << " formats, the first "
                       << (read.formats.empty() ? std::string()
                                                : read.formats.front().bytes.toStdString());
    EXPECT_TRUE(read.skipped.isEmpty());

    // The same keyboard, kept, posts again: a second copy arrives.
    const quint64 second = m_clipboard->selectionSerial();
    ASSERT_TRUE(m_keyboard->post(KeyChords::copy(WindowKind::Other)));
    EXPECT_TRUE(
        m_session->waitUntil([&] { return m_clipboard->selectionSerial() != second; }, 10000));
}

std::string caseName(const testing::TestParamInfo<KeysCase>& info) {
    return PrivateWaylandDesktop::nameOf(std::get<0>(info.param)).toStdString() +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Editors, WaylandKeysTest,
                         testing::Combine(testing::Values(Compositor::Sway, Compositor::KWin),
                                          testing::Values(kGtkEditor, kQtEditor)),
                         caseName);

} // namespace
