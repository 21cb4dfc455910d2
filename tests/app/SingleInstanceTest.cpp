#include "app/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST(SingleInstance, OneNamePerUserAndDisplay) {
    const QString name = SingleInstance::nameFor(QStringLiteral("1000"), QStringLiteral(":1"));
    EXPECT_TRUE(name.contains(QStringLiteral("1000")));
    EXPECT_TRUE(name.contains(QStringLiteral(":1")));
    EXPECT_EQ(SingleInstance::nameFor(QStringLiteral("1000"), QStringLiteral(":1.0")), name);
    EXPECT_NE(SingleInstance::nameFor(QStringLiteral("1000"), QStringLiteral(":2")), name);
    EXPECT_NE(SingleInstance::nameFor(QStringLiteral("1001"), QStringLiteral(":1")), name);
    EXPECT_FALSE(SingleInstance::nameFor(QStringLiteral("1000"), QStringLiteral("host/x:1"))
                     .contains(QLatin1Char('/')));
}

class SingleInstanceRun : public ::testing::Test {
protected:
    QString socketPath() const { return m_dir.path() + QStringLiteral("/vellora-test"); }
    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceRun, ASecondCopyBringsTheFirstForward) {
    SingleInstance first(socketPath());
    ASSERT_FALSE(first.handOver()) << "nobody runs yet";
    ASSERT_TRUE(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeForward);
    SingleInstance second(socketPath());
    EXPECT_TRUE(second.handOver());
    EXPECT_TRUE(forward.wait(5000));
}

// Two copies started at once both find nobody; the later one must not take the socket over.
TEST_F(SingleInstanceRun, OfTwoCopiesStartedAtOnceTheLaterHandsOver) {
    SingleInstance first(socketPath());
    SingleInstance second(socketPath());
    ASSERT_FALSE(first.handOver());
    ASSERT_FALSE(second.handOver());
    ASSERT_TRUE(first.listen());
    EXPECT_FALSE(second.listen());
    QSignalSpy forward(&first, &SingleInstance::comeForward);
    EXPECT_TRUE(second.handOver());
    EXPECT_TRUE(forward.wait(5000));
}

// A copy that crashed leaves its socket file behind; nobody answers on it.
TEST_F(SingleInstanceRun, ASocketLeftByACrashedCopyDoesNotBlockTheNextStart) {
    const QByteArray path = QFile::encodeName(socketPath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socketPath()));

    SingleInstance next(socketPath());
    EXPECT_FALSE(next.handOver());
    EXPECT_TRUE(next.listen());
    QSignalSpy forward(&next, &SingleInstance::comeForward);
    SingleInstance third(socketPath());
    EXPECT_TRUE(third.handOver());
    EXPECT_TRUE(forward.wait(5000));
}

} // namespace
