/*
 * Tests SingleInstance, which keeps one running copy per user and display through a local socket.
 * placeFor picks the socket's folder: a private runtime folder of this user, else its own
 * vellora-<uid> folder of mode 0700 in the temporary folder, else a refusal that names that folder
 * and its problem. The table rows build each folder state, and checkPlaces compares the outcome.
 * The run tests start one listening instance. A later instance's handOver must reach it as
 * comeForward, or as pressed or shortcutPressed for a command, while idle connections stay capped
 * and time out.
 */
#include "app/SingleInstance.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Owner given to folders in the root-only test, so they belong to a user other than the one
// running it.
constexpr uid_t kNobody = 65534;

void makeFolder(const QString& path, mode_t mode) {
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    // mkdir's mode is cut by the umask, so chmod then sets the exact bits the row asks for, such
    // as 01777 or 0777.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void giveToNobody(const QString& path) {
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0)
        << path.toStdString();
}

// The fallback folder of this user in a temporary folder.
QString ownFolderIn(const QString& temp) {
    // For effective uid 1000 and temp folder /t this gives /t/vellora-1000. The expected paths and
    // the refusal text are both checked against it.
    return temp + QStringLiteral("/vellora-") + QString::number(::geteuid());
}

enum class Expect { Runtime, Temp, Refused };

struct PlaceRow {
    const char* name;
    std::function<void(const QString& runtime, const QString& temp)> prepare;
    Expect expect;
    const char* problem; // a part of the refusal's text
};

// Runs the rows, each with a fresh runtime and temporary folder; the runtime folder is passed
// only when the row made it.
void checkPlaces(const std::vector<PlaceRow>& rows) {
    for (const PlaceRow& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const QString runtime = base.path() + QStringLiteral("/runtime");
        const QString temp = base.path() + QStringLiteral("/tmp");
        // 01777 makes the temporary folder writable by all with the sticky bit, like a shared
        // temporary folder, so only the vellora folder's own state decides the outcome.
        makeFolder(temp, 01777);
        ASSERT_NO_FATAL_FAILURE(r.prepare(runtime, temp));
        // isSymLink also passes a link whose target is gone, since exists follows links. When
        // nothing was made, a null QString stands for no runtime folder.
        const QString given =
            QFileInfo::exists(runtime) || QFileInfo(runtime).isSymLink() ? runtime : QString();
        const SingleInstance::Place place =
            SingleInstance::placeFor(QStringLiteral("vellora-x-:1"), given, temp);
        switch (r.expect) {
        case Expect::Runtime:
            EXPECT_EQ(place.path, runtime + QStringLiteral("/vellora-x-:1"));
            break;
        case Expect::Temp: {
            EXPECT_EQ(place.path, ownFolderIn(temp) + QStringLiteral("/vellora-x-:1"));
            struct stat about {};
            ASSERT_EQ(::lstat(QFile::encodeName(ownFolderIn(temp)).constData(), &about), 0);
            // The folder placeFor made or reused must have exactly mode 0700 and this user as
            // owner. lstat looks at the folder itself, never at a link's target.
            EXPECT_EQ(about.st_mode & 07777, 0700u);
            EXPECT_EQ(about.st_uid, ::geteuid());
            break;
        }
        case Expect::Refused:
            // A refusal gives a null path, and its problem text names the temporary folder
            // together with the row's fragment, such as "0777" or "link".
            EXPECT_TRUE(place.path.isNull()) << place.path.toStdString();
            EXPECT_TRUE(place.problem.contains(ownFolderIn(temp))) << place.problem.toStdString();
            EXPECT_TRUE(place.problem.contains(QLatin1String(r.problem)))
                << place.problem.toStdString();
            break;
        }
        // problem is empty exactly when the row expects a usable place, so a usable place never
        // carries a stray problem.
        EXPECT_EQ(place.problem.isEmpty(), r.expect != Expect::Refused);
    }
}

// The socket goes where only this user can make one; a folder that anybody else could have
// made, changed or pointed elsewhere is never used.
TEST(SingleInstancePlace, OnlyAFolderOfThisUsersAloneHoldsTheSocket) {
    const auto none = [](const QString&, const QString&) {};
    const auto privateRuntime = [](const QString& runtime, const QString&) {
        // A private runtime folder of this user's is used directly; every other runtime state
        // below falls back to the temporary folder.
        makeFolder(runtime, 0700);
    };
    checkPlaces({
        {"a private runtime folder", privateRuntime, Expect::Runtime, ""},
        {"no runtime folder: one of its own in the temporary folder", none, Expect::Temp, ""},
        {"a runtime folder others may open",
         [](const QString& runtime, const QString&) { makeFolder(runtime, 0755); }, Expect::Temp,
         ""},
        {"a runtime folder that is a link to a private one",
         [](const QString& runtime, const QString& temp) {
             // The link's target is private, yet the runtime folder is still passed over because
             // it is a link.
             makeFolder(temp + QStringLiteral("/elsewhere"), 0700);
             ASSERT_TRUE(QFile::link(temp + QStringLiteral("/elsewhere"), runtime));
         },
         Expect::Temp, ""},
        {"its own temporary folder already there",
         [](const QString&, const QString& temp) { makeFolder(ownFolderIn(temp), 0700); },
         Expect::Temp, ""},
        {"its temporary folder open to others",
         [](const QString&, const QString& temp) { makeFolder(ownFolderIn(temp), 0777); },
         Expect::Refused, "0777"},
        {"its temporary folder a link to a private folder",
         [](const QString&, const QString& temp) {
             // The temporary folder's own place is refused when it is a link, even to a private
             // folder, while a runtime link only sends placeFor on to the temporary folder.
             makeFolder(temp + QStringLiteral("/elsewhere"), 0700);
             ASSERT_TRUE(QFile::link(temp + QStringLiteral("/elsewhere"), ownFolderIn(temp)));
         },
         Expect::Refused, "link"},
        {"a file in the place of its temporary folder",
         [](const QString&, const QString& temp) {
             QFile file(ownFolderIn(temp));
             // Opening for writing creates an empty file where the folder would go.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         Expect::Refused, "not a folder"},
    });
}

TEST(SingleInstancePlace, AnotherUsersFolderIsNeverUsed) {
    // Only root can chown a folder to another user, so any other user skips this test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a folder that belongs to another user";
    checkPlaces({
        {"a runtime folder of another user",
         [](const QString& runtime, const QString&) {
             makeFolder(runtime, 0700);
             // Mode 0700 but owned by another user, so ownership alone rules this runtime folder
             // out.
             giveToNobody(runtime);
         },
         Expect::Temp, ""},
        {"its temporary folder made first by another user",
         [](const QString&, const QString& temp) {
             // Made ahead of placeFor and handed to another user; placeFor must refuse it rather
             // than reuse it.
             makeFolder(ownFolderIn(temp), 0700);
             giveToNobody(ownFolderIn(temp));
         },
         Expect::Refused, "another user"},
    });
}

TEST(SingleInstance, OneNamePerUserAndDisplay) {
    // The name depends only on user and display. ":1.0" gives the same name as ":1", while ":2" or
    // user 1001 gives a different one. A slash from a host part never reaches the name.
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
    // Each test gets its own temporary folder, so no test meets another's socket.
    QString socketPath() const { return m_dir.path() + QStringLiteral("/vellora-test"); }
    QTemporaryDir m_dir;
};

// The idle timers run on a manual clock, installed for one test.
class SingleInstanceTimed : public SingleInstanceRun {
protected:
    // Installed in the constructor and removed in the destructor, so no other test runs on the
    // manual clock.
    SingleInstanceTimed() { Clock::install(&clock); }
    ~SingleInstanceTimed() override { Clock::install(nullptr); }
    ManualClock clock;
};

// Connections that never say anything must not pile up: each one holds an open file of the
// running copy, and a print needs some.
TEST_F(SingleInstanceTimed, IdleConnectionsAreFewAndClosedAfterAWhile) {
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Every one of the kMaxConnections + 24 clients connects. The limit shows afterwards, as the
    // running copy closes the excess until exactly kMaxConnections stay connected.
    for (int i = 0; i < SingleInstance::kMaxConnections + 24; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(socketPath());
        ASSERT_TRUE(idle.back()->waitForConnected(5000)) << i;
    }
    const auto open = [&idle] {
        return std::count_if(idle.begin(), idle.end(), [](const auto& socket) {
            return socket->state() == QLocalSocket::ConnectedState;
        });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return open() == SingleInstance::kMaxConnections; }, 5000))
        << open() << " connections open";

    // Advancing the manual clock by kIdleMs with nothing said must close every remaining idle
    // connection.
    clock.advance(SingleInstance::kIdleMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return open() == 0; }, 5000))
        << open() << " idle connections still open";

    // Once the idle ones are gone, a fresh hand-over still gets through and brings the running
    // copy forward.
    QSignalSpy forward(&first, &SingleInstance::comeForward);
    SingleInstance second(socketPath());
    EXPECT_TRUE(second.handOver());
    EXPECT_TRUE(forward.wait(5000));
}

TEST_F(SingleInstanceRun, ASecondCopyBringsTheFirstForward) {
    SingleInstance first(socketPath());
    // handOver returns false when nobody listens, which tells a first copy that it should listen
    // itself.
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
    // Both find nobody. After first listens, second.listen must fail rather than take the path
    // over, and second's later handOver then reaches first.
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
    // The address is zeroed and the path is shorter than sun_path, so the copied path stays
    // nul-terminated.
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    // Binding without listening and then closing leaves a socket file that nobody answers on.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socketPath()));

    SingleInstance next(socketPath());
    // handOver fails on the dead socket, and listen must still succeed on the same path, then
    // serve a third copy.
    EXPECT_FALSE(next.handOver());
    EXPECT_TRUE(next.listen());
    QSignalSpy forward(&next, &SingleInstance::comeForward);
    SingleInstance third(socketPath());
    EXPECT_TRUE(third.handOver());
    EXPECT_TRUE(forward.wait(5000));
}

} // namespace

namespace {

// "vellora --press NAME" hands its command over; the running copy tells a command and a
// shortcut's name apart, and takes nothing else, whatever a connection says.
TEST_F(SingleInstanceRun, APressedCommandIsHandedOverAndNothingElseIsTaken) {
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeForward);
    QSignalSpy pressed(&first, &SingleInstance::pressed);
    QSignalSpy shortcut(&first, &SingleInstance::shortcutPressed);
    // Only a line that ends in '\n' and names a known command or shortcut is told. A misspelt
    // name, an empty name, a missing line end and an over-long line are all ignored.
    struct Row {
        const char* said;
        const char* command;  // told as pressed(), or nullptr
        const char* shortcut; // told as shortcutPressed(), or nullptr
    } rows[] = {
        {"press no-stamp\n", "no-stamp", nullptr},
        {"press show-hide\n", "show-hide", nullptr},
        {"press ctrl-alt-p\n", nullptr, "ctrl-alt-p"},
        {"press no-stmp\n", nullptr, nullptr},
        {"press \n", nullptr, nullptr},
        {"press no-stamp", nullptr, nullptr}, // no line's end: not a copy of ours
        {"press no-stamp and a great deal more than any name that a later copy could say\n",
         nullptr, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.said);
        pressed.clear();
        shortcut.clear();
        QLocalSocket later;
        later.connectToServer(socketPath());
        ASSERT_TRUE(later.waitForConnected(5000));
        later.write(r.said);
        ASSERT_TRUE(later.waitForBytesWritten(5000));
        // Disconnecting right after the write leaves the running copy to read what arrived before
        // the close.
        later.disconnectFromServer();
        if (r.command) {
            ASSERT_TRUE(pressed.wait(5000));
            EXPECT_EQ(pressed.takeFirst().at(0).toString(), QLatin1String(r.command));
        } else if (r.shortcut) {
            ASSERT_TRUE(shortcut.wait(5000));
            EXPECT_EQ(shortcut.takeFirst().at(0).toString(), QLatin1String(r.shortcut));
        } else {
            // For ignored rows, 200 ms gives any wrong signal time to arrive before the emptiness
            // checks.
            QTest::qWait(200);
        }
        // After takeFirst both spies must be empty, so one line never yields two signals or both
        // kinds.
        EXPECT_TRUE(pressed.isEmpty());
        EXPECT_TRUE(shortcut.isEmpty());
    }
    EXPECT_TRUE(forward.isEmpty()) << "a command does not bring the running copy forward";

    SingleInstance second(socketPath());
    // A command given to handOver arrives as pressed with that name, not as comeForward.
    EXPECT_TRUE(second.handOver(QStringLiteral("date-note")));
    ASSERT_TRUE(pressed.wait(5000));
    EXPECT_EQ(pressed.takeFirst().at(0).toString(), QStringLiteral("date-note"));
}

} // namespace
