#include "platform/wayland/ClipboardRead.h"

#include <QMap>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// An owner that answers some formats with bytes and stays silent on others, through real pipes:
// the way both data-control and mutter hand a format over.
class FakeOwner {
public:
    ~FakeOwner() {
        for (int fd : m_held)
            close(fd);
    }
    // Returns the read end of a pipe that holds bytes and ends, or that never ends (silent).
    ClipboardRead::Opened open(const QByteArray* bytes) {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        if (bytes) {
            EXPECT_EQ(write(fds[1], bytes->constData(), size_t(bytes->size())), bytes->size());
            close(fds[1]);
        } else {
            m_held.push_back(fds[1]);
        }
        return {fds[0], ClipboardReadStatus::Broken};
    }

private:
    std::vector<int> m_held; // write ends of the silent formats, open until the end
};

TEST(ClipboardRead, ReadsWhatAnswersAndGivesUpOnWhatDoesNot) {
    struct Case {
        const char* what;
        QStringList offered;
        QStringList silent;
        ClipboardReadStatus status;
        QStringList read;
        QStringList skipped;
    };
    const Case cases[] = {
        {"every format answers, the pseudo-format and the repeat are not asked",
         {"text/plain", "SAVE_TARGETS", "text/html", "text/plain"},
         {"SAVE_TARGETS"},
         ClipboardReadStatus::Read,
         {"text/plain", "text/html"},
         {}},
        {"a silent picture is skipped after the text came",
         {"text/plain", "image/png", "text/html"},
         {"image/png"},
         ClipboardReadStatus::Read,
         {"text/plain", "text/html"},
         {"image/png"}},
        {"a silent text ends the read with nothing",
         {"image/png", "UTF8_STRING"},
         {"UTF8_STRING"},
         ClipboardReadStatus::TimedOut,
         {},
         {}},
        {"nothing offered", {}, {}, ClipboardReadStatus::Read, {}, {}},
    };
    for (const Case& c : cases) {
        FakeOwner owner;
        QStringList asked;
        QElapsedTimer since;
        since.start();
        const ClipboardReadResult result =
            ClipboardRead::readFormats(c.offered, {100, 5000}, since, [&](const QString& mime) {
                asked << mime;
                const QByteArray bytes = mime.toUtf8() + " bytes";
                return owner.open(c.silent.contains(mime) ? nullptr : &bytes);
            });
        EXPECT_EQ(result.status, c.status) << c.what;
        QStringList read;
        for (const ClipboardFormat& format : result.formats) {
            read << format.mime;
            EXPECT_EQ(format.bytes, format.mime.toUtf8() + " bytes") << c.what;
        }
        EXPECT_EQ(read, c.read) << c.what;
        EXPECT_EQ(result.skipped, c.skipped) << c.what;
        EXPECT_FALSE(asked.contains(QStringLiteral("SAVE_TARGETS"))) << c.what;
    }
}

TEST(ClipboardRead, AFormatThatCannotBeAskedEndsTheReadWithItsStatus) {
    for (const ClipboardReadStatus failure :
         {ClipboardReadStatus::Empty, ClipboardReadStatus::Broken, ClipboardReadStatus::TimedOut}) {
        FakeOwner owner;
        QElapsedTimer since;
        since.start();
        const QByteArray text = "text";
        const ClipboardReadResult result =
            ClipboardRead::readFormats({QStringLiteral("text/plain"), QStringLiteral("text/html")},
                                       {}, since, [&](const QString& mime) {
                                           return mime == QLatin1String("text/html")
                                                      ? ClipboardRead::Opened{-1, failure}
                                                      : owner.open(&text);
                                       });
        EXPECT_EQ(result.status, failure);
        EXPECT_TRUE(result.formats.empty()) << "a half-read Clipboard is no Clipboard";
    }
}

TEST(ClipboardRead, TheWholeBoundCountsFromTheStartOfTheRead) {
    FakeOwner owner;
    QElapsedTimer since;
    since.start();
    const QByteArray text = "text";
    // The time is spent before the first format is asked.
    usleep(60 * 1000);
    const ClipboardReadResult result =
        ClipboardRead::readFormats({QStringLiteral("text/plain")}, {2000, 50}, since,
                                   [&](const QString&) { return owner.open(&text); });
    EXPECT_EQ(result.status, ClipboardReadStatus::TimedOut);
}

TEST(ClipboardRead, OwnCopyLeavesOutPseudoFormats) {
    const ClipboardContents held = {{QStringLiteral("text/plain"), "a"},
                                    {QStringLiteral("TARGETS"), "b"},
                                    {QStringLiteral("image/png"), "c"}};
    const ClipboardReadResult result = ClipboardRead::ownCopy(held);
    EXPECT_EQ(result.status, ClipboardReadStatus::Read);
    EXPECT_EQ(result.formats, ClipboardContents({{QStringLiteral("text/plain"), "a"},
                                                 {QStringLiteral("image/png"), "c"}}));
}

} // namespace
