#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/generic/GenericDesktop.h"
#include "platform/sim/SimDesktop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A desktop whose Clipboard is reached only through it, as on Wayland, where Qt's own reaches
// the user's Clipboard only from a focused window and believes it owns one the compositor
// refused it.
class RoutedDesktop final : public GenericDesktop {
public:
    bool servesClipboardItself() const override { return true; }
    bool serveClipboard(const ClipboardSnapshot& snapshot) override {
        served = snapshot;
        serving = true;
        return true;
    }
    bool servingClipboard() const override { return serving; }
    std::optional<ClipboardSnapshot> readClipboard(int) override {
        ++reads;
        return others;
    }

    ClipboardSnapshot served;
    bool serving = false;
    std::optional<ClipboardSnapshot> others; // another program's Clipboard, or an unanswered one
    int reads = 0;
};

class ClipboardRoute : public testing::Test {
protected:
    void SetUp() override {
        auto routed = std::make_unique<RoutedDesktop>();
        d = routed.get();
        installDesktop(std::move(routed));
        // What Qt's Clipboard holds must not count: on Wayland it may be stale.
        QGuiApplication::clipboard()->setText(QStringLiteral("stale in Qt"));
    }
    void TearDown() override { installDesktop(std::make_unique<SimDesktop>()); }

    RoutedDesktop* d = nullptr;
};

TEST_F(ClipboardRoute, OurTextIsServedByTheDesktopAndAnsweredFromOurCopy) {
    Clipboard::setText(QStringLiteral("first\rsecond"));
    ASSERT_TRUE(d->serving);
    ASSERT_EQ(d->served.formats().size(), 1u);
    EXPECT_EQ(d->served.formats()[0].bytes, QByteArray("first\nsecond"));
    EXPECT_TRUE(Clipboard::heldByUs());
    EXPECT_EQ(Clipboard::text(), QStringLiteral("first\rsecond"));
    EXPECT_EQ(d->reads, 0) << "our own Clipboard is never asked of the desktop";
}

TEST_F(ClipboardRoute, AnotherProgramsClipboardIsReadThroughTheDesktop) {
    Clipboard::setText(QStringLiteral("ours"));
    // Another program took it: the desktop no longer serves ours.
    d->serving = false;
    ClipboardSnapshot theirs;
    theirs.add(QStringLiteral("text/plain"), QByteArray("theirs\nline"));
    theirs.add(QStringLiteral("application/x-other"), QByteArray("\0\1", 2));
    d->others = theirs;
    EXPECT_FALSE(Clipboard::heldByUs());
    EXPECT_TRUE(Clipboard::offersText());
    EXPECT_EQ(Clipboard::text(), QStringLiteral("theirs\rline"));
    EXPECT_EQ(Clipboard::snapshotWithin(Clipboard::kReadMs), theirs);
    EXPECT_GE(d->reads, 3);

    // An owner that does not answer gives nothing, never Qt's stale content.
    d->others.reset();
    EXPECT_FALSE(Clipboard::snapshotWithin(Clipboard::kReadMs).has_value());
    EXPECT_FALSE(Clipboard::offersText());
    EXPECT_TRUE(Clipboard::text().isEmpty());
}

} // namespace
