#include "WaylandTestApplication.h"
#include "platform/wayland/PipeReader.h"
#include "platform/wayland/PipeWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (fds[0] >= 0)
            close(fds[0]);
        fds[0] = -1;
    }
    void closeWrite() {
        if (fds[1] >= 0)
            close(fds[1]);
        fds[1] = -1;
    }
};

QByteArray bigText() {
    QByteArray text;
    for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
        text += QByteArray::number(i) + " the quick brown fox\n";
    return text;
}

TEST(PipeReader, ReadsToTheEndWhateverTheSize) {
    const QByteArray text = bigText();
    Pipe p;
    std::thread writer([&] {
        ASSERT_EQ(write(p.fds[1], text.constData(), size_t(text.size())), text.size());
        p.closeWrite();
    });
    QByteArray got;
    EXPECT_EQ(PipeReader::readAll(p.fds[0], 2000, 10000, got), PipeReader::Outcome::Complete);
    writer.join();
    EXPECT_EQ(got, text);
}

TEST(PipeReader, GivesUpOnASilentWriterAfterTheSilence) {
    Pipe p;
    ASSERT_EQ(write(p.fds[1], "partial", 7), 7);
    QByteArray got;
    EXPECT_EQ(PipeReader::readAll(p.fds[0], 150, 10000, got), PipeReader::Outcome::Silent);
    EXPECT_EQ(got, QByteArray("partial"));
}

TEST(PipeReader, GivesUpOnAWriterThatNeverEndsAfterTheWholeBound) {
    Pipe p;
    bool stop = false;
    std::thread writer([&] {
        while (!stop && write(p.fds[1], "x", 1) == 1)
            usleep(10000);
    });
    QByteArray got;
    EXPECT_EQ(PipeReader::readAll(p.fds[0], 150, 400, got), PipeReader::Outcome::OutOfTime);
    stop = true;
    writer.join();
    EXPECT_FALSE(got.isEmpty());
}

TEST(PipeWriter, WritesFromTheEventLoopWhileTheReaderTakesItsTime) {
    testApplication();
    const QByteArray text = bigText();
    Pipe p;
    QObject owner;
    PipeWriter::start(p.fds[1], text, &owner);
    p.fds[1] = -1; // the writer owns it now
    // start() returned with most of the text still to go: a pipe holds far less.
    QByteArray got;
    char chunk[65536];
    fcntl(p.fds[0], F_SETFL, O_NONBLOCK);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents();
        const ssize_t n = read(p.fds[0], chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n > 0)
            got.append(chunk, n);
        ASSERT_LT(clock.elapsed(), 20000) << "the writer stopped at " << got.size();
    }
    EXPECT_EQ(got, text);
}

TEST(PipeWriter, EndsQuietlyWhenTheReaderGoesAway) {
    testApplication();
    Pipe p;
    QObject owner;
    PipeWriter::start(p.fds[1], bigText(), &owner);
    p.fds[1] = -1;
    auto* writer = owner.findChild<PipeWriter*>();
    ASSERT_TRUE(writer);
    QSignalSpy finished(writer, &PipeWriter::finished);
    p.closeRead(); // without SIGPIPE ignored, the next write would end the test program
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.first().first().toBool());
}

TEST(PipeWriter, GivesUpOnAReaderThatTakesNothing) {
    testApplication();
    Pipe p;
    QObject owner;
    PipeWriter::start(p.fds[1], bigText(), &owner, 200);
    p.fds[1] = -1;
    auto* writer = owner.findChild<PipeWriter*>();
    ASSERT_TRUE(writer);
    QSignalSpy finished(writer, &PipeWriter::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.first().first().toBool());
}

} // namespace
