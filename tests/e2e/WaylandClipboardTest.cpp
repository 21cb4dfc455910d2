#include "platform/wayland/WaylandClipboard.h"
#include "WaylandE2eTest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

namespace {

using Compositor = PrivateWaylandDesktop::Compositor;

} // namespace

// Formats print as their name and bytes in a failure.
void PrintTo(const ClipboardFormat& format, std::ostream* out) {
    *out << format.mime.toStdString() << " (" << format.bytes.size()
         << " bytes: " << format.bytes.left(40).toHex(' ').toStdString() << ")";
}

namespace {

QByteArray everyByte() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

QByteArray fiveMegabytes() {
    QByteArray text;
    for (int line = 0; text.size() < 5 * 1024 * 1024; ++line)
        text += "line " + QByteArray::number(line) + " of a long copy, with ümlauts\n";
    return text;
}

class WaylandClipboardTest : public WaylandE2eTest, public testing::WithParamInterface<Compositor> {
protected:
    void SetUp() override {
        startCompositor(GetParam());
        if (IsSkipped())
            return;
        m_session = connect();
        ASSERT_TRUE(m_session);
        QString error;
        m_clipboard = WaylandClipboard::create(*m_session, &error);
        ASSERT_TRUE(m_clipboard) << error.toStdString();
    }

    // Another program takes the Clipboard with these formats ("MIME=FILE" or "MIME!" for one
    // it never answers); returns it once it holds the Clipboard.
    QProcess* otherOwner(const QStringList& formats) {
        QProcess* owner = m_desktop.launch(QStringLiteral(CLIPBOARD_OWNER), formats);
        EXPECT_TRUE(owner);
        const bool ready =
            owner &&
            waitUntil([&] { return PrivateWaylandDesktop::logOf(owner).contains("ready"); }, 10000);
        EXPECT_TRUE(ready) << PrivateWaylandDesktop::logOf(owner).toStdString();
        return ready ? owner : nullptr;
    }

    std::unique_ptr<WaylandSession> m_session;
    std::unique_ptr<WaylandClipboard> m_clipboard;
};

TEST_P(WaylandClipboardTest, NineFormatsOfAnotherProgramComeBackByteForByte) {
    EXPECT_EQ(m_clipboard->read().status, WaylandClipboard::ReadStatus::Empty);
    const ClipboardContents formats = {
        {QStringLiteral("text/plain;charset=utf-8"), "Grüße\nsecond line"},
        {QStringLiteral("text/plain"), "Grüße\nsecond line"},
        {QStringLiteral("UTF8_STRING"), "Grüße\nsecond line"},
        {QStringLiteral("text/html"), "<meta charset=\"utf-8\"><b>Grüße</b>"},
        {QStringLiteral("text/uri-list"), "file:///tmp/a%20b.txt\r\n"},
        {QStringLiteral("image/png"), everyByte()},
        {QStringLiteral("application/x-vellora-test"), QByteArray("\0\1\2zero\0", 9)},
        {QStringLiteral("x-special/gnome-copied-files"), "copy\nfile:///tmp/a%20b.txt"},
        {QStringLiteral("text/rtf"), "{\\rtf1 Gr\\'fc\\'dfe}"},
    };
    QStringList arguments;
    for (size_t i = 0; i < formats.size(); ++i)
        arguments << formats[i].mime + QLatin1Char('=') +
                         writeFile(QStringLiteral("format%1").arg(i), formats[i].bytes);
    // GTK's request that is no format, offered too: it is never answered.
    arguments << QStringLiteral("SAVE_TARGETS!");
    QProcess* owner = otherOwner(arguments);
    ASSERT_TRUE(owner);

    QElapsedTimer clock;
    clock.start();
    const WaylandClipboard::ReadResult read = m_clipboard->read();
    ASSERT_EQ(read.status, WaylandClipboard::ReadStatus::Read);
    EXPECT_EQ(read.formats, formats);
    EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(clock.elapsed(), 1500) << "SAVE_TARGETS was waited for";

    // Given back, the other program loses the Clipboard and each format reads as it was.
    ASSERT_TRUE(m_clipboard->write(read.formats));
    EXPECT_TRUE(owner->waitForFinished(5000))
        << "the other program was not told it lost the Clipboard";
    EXPECT_TRUE(m_clipboard->holdsSelection());
    QStringList offered = m_desktop.pasteTypes();
    for (const ClipboardFormat& format : formats) {
        EXPECT_TRUE(offered.contains(format.mime)) << format.mime.toStdString();
        EXPECT_EQ(m_desktop.paste(format.mime), format.bytes) << format.mime.toStdString();
    }
    // The layer's own copy answers its own read without a pipe through the compositor.
    const WaylandClipboard::ReadResult again = m_clipboard->read();
    EXPECT_EQ(again.formats, formats);
}

TEST_P(WaylandClipboardTest, AFiveMegabyteTextGoesBothWays) {
    const QByteArray text = fiveMegabytes();
    ASSERT_TRUE(m_desktop.copy(text, QStringLiteral("text/plain;charset=utf-8")));
    const WaylandClipboard::ReadResult read = m_clipboard->read();
    ASSERT_EQ(read.status, WaylandClipboard::ReadStatus::Read);
    // wl-copy offers its text under the other text names too.
    ASSERT_EQ(read.formats.front().mime, QStringLiteral("text/plain;charset=utf-8"));
    for (const ClipboardFormat& format : read.formats) {
        EXPECT_EQ(format.bytes.size(), text.size()) << format.mime.toStdString();
        EXPECT_TRUE(format.bytes == text) << format.mime.toStdString();
    }

    ASSERT_TRUE(m_clipboard->write({{QStringLiteral("text/plain"), text}}));
    const QByteArray pasted = m_desktop.paste(QStringLiteral("text/plain"), 30000);
    EXPECT_EQ(pasted.size(), text.size());
    EXPECT_TRUE(pasted == text);
}

TEST_P(WaylandClipboardTest, AHungOwnerIsGivenUpWithinTheBound) {
    const WaylandClipboard::Limits limits{2000, 10000};
    // Silent on its text: nothing to go on.
    ASSERT_TRUE(otherOwner({QStringLiteral("text/plain!")}));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(m_clipboard->read(limits).status, WaylandClipboard::ReadStatus::TimedOut);
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_LT(clock.elapsed(), 4000);

    // Silent on a picture only: the text comes, the picture is skipped.
    ASSERT_TRUE(
        otherOwner({QStringLiteral("text/plain=") + writeFile(QStringLiteral("text"), "the text"),
                    QStringLiteral("image/png!")}));
    clock.restart();
    const WaylandClipboard::ReadResult read = m_clipboard->read(limits);
    EXPECT_LT(clock.elapsed(), 4000);
    ASSERT_EQ(read.status, WaylandClipboard::ReadStatus::Read);
    EXPECT_EQ(read.formats, ClipboardContents({{QStringLiteral("text/plain"), "the text"}}));
    EXPECT_EQ(read.skipped, QStringList({QStringLiteral("image/png")}));
}

TEST_P(WaylandClipboardTest, ANewerCopyByTheUserIsNoticed) {
    QSignalSpy changed(m_clipboard.get(), &WaylandClipboard::selectionChanged);
    QSignalSpy lost(m_clipboard.get(), &WaylandClipboard::selectionLost);
    ASSERT_TRUE(m_clipboard->write({{QStringLiteral("text/plain"), "kept"}}));
    EXPECT_TRUE(m_clipboard->holdsSelection());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.last().first().toBool()) << "our own Clipboard is told as ours";
    const quint64 serial = m_clipboard->selectionSerial();

    ASSERT_TRUE(m_desktop.copy("the user's copy"));
    // Told from Qt's event loop, with no wait of the layer's own (the harness's tools run that
    // loop too, so it may have been told already).
    EXPECT_TRUE(lost.count() == 1 || lost.wait(5000));
    EXPECT_EQ(lost.count(), 1);
    EXPECT_GT(m_clipboard->selectionSerial(), serial);
    EXPECT_FALSE(changed.last().first().toBool());
    EXPECT_FALSE(m_clipboard->holdsSelection());
    const WaylandClipboard::ReadResult read = m_clipboard->read();
    ASSERT_EQ(read.status, WaylandClipboard::ReadStatus::Read);
    ASSERT_FALSE(read.formats.empty());
    EXPECT_EQ(read.formats.front(),
              ClipboardFormat({QStringLiteral("text/plain"), "the user's copy"}));

    // Emptied through the layer, nobody owns it.
    ASSERT_TRUE(m_clipboard->write({}));
    EXPECT_EQ(m_clipboard->read().status, WaylandClipboard::ReadStatus::Empty);
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandClipboardTest,
                         testing::Values(Compositor::Sway, Compositor::KWin), compositorCaseName);

} // namespace
