#include "E2eTest.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kStartMs = 20000;

// Vellora's start and end as the user meets them: quitting from the palette's menu or its
// close button, a start in each display, and a second launch.
class StartupE2e : public E2eTest {
protected:
    void SetUp() override {
        if (!PrivateDesktop::missingTools({QStringLiteral("wmctrl")}).isEmpty())
            GTEST_SKIP() << "not installed: wmctrl (scripts/install-deps installs it)";
        E2eTest::SetUp();
    }

    QString program() const {
        return desk.home() + QStringLiteral("/Vellora/") +
               QFileInfo(QStringLiteral(VELLORA_BIN)).fileName();
    }
    static bool ends(QProcess* process) {
        return process->state() == QProcess::NotRunning || process->waitForFinished(kStartMs);
    }
    // The position the palette left in "Vellora Preferences", or (-1, -1).
    QPoint savedPosition() const {
        QFile file(resourcesFolder() + QStringLiteral("/Vellora Preferences"));
        if (!file.open(QIODevice::ReadOnly))
            return {-1, -1};
        const QByteArray bytes = file.readAll();
        if (bytes.size() != 4)
            return {-1, -1};
        return {qFromBigEndian<qint16>(bytes.constData()),
                qFromBigEndian<qint16>(bytes.constData() + 2)};
    }
    // Right-clicks the palette's background beside the Quit button, where no control takes
    // the click, and walks the menu that comes up with keys ("Down Right Down Return": the
    // first menu, File, its first item, the next one, chosen).
    void chooseFromPaletteMenu(const QString& keys) {
        desk.movePointer(paletteGeometry().topLeft() + QPoint(10, 62));
        const qsizetype windows = windowsOf(vellora->processId()).size();
        desk.xdotool({QStringLiteral("click"), QStringLiteral("3")});
        ASSERT_TRUE(
            waitUntil([&] { return windowsOf(vellora->processId()).size() > windows; }, 10000))
            << "no menu came up";
        desk.key(keys);
    }
    // The visible windows of one Vellora process.
    QList<QRect> windowsOf(qint64 pid) const {
        QList<QRect> out;
        for (PrivateDesktop::WindowId w : desk.visibleWindows(QStringLiteral("vellora"))) {
            if (desk.windowPid(w) == pid)
                out << desk.clientGeometry(w);
        }
        return out;
    }
};

TEST_F(StartupE2e, QuitFromTheRightClickMenuWritesThePalettesPosition) {
    const QRect before = paletteGeometry();
    desk.xdotool({QStringLiteral("windowmove"), QString::number(paletteWindow),
                  QStringLiteral("420"), QStringLiteral("130")});
    QRect palette;
    ASSERT_TRUE(waitUntil(
        [&] {
            palette = paletteGeometry();
            return palette.topLeft() != before.topLeft();
        },
        10000))
        << "the palette did not move";
    ASSERT_NO_FATAL_FAILURE(chooseFromPaletteMenu(QStringLiteral("Down Right Down Return")));
    ASSERT_TRUE(ends(vellora)) << "Vellora is still running";
    EXPECT_EQ(vellora->exitCode(), 0);
    EXPECT_EQ(savedPosition(), palette.topLeft());
}

// The running copy comes forward: a palette hidden from the menu shows again.
TEST_F(StartupE2e, ASecondLaunchExitsAndLeavesOneCopy) {
    // File > Hide Vellora, the third item.
    ASSERT_NO_FATAL_FAILURE(chooseFromPaletteMenu(QStringLiteral("Down Right Down Down Return")));
    ASSERT_TRUE(waitUntil([&] { return windowsOf(vellora->processId()).isEmpty(); }, 10000))
        << "the palette did not hide";
    QProcess* second = desk.launch(program());
    ASSERT_TRUE(second);
    ASSERT_TRUE(ends(second)) << "the second copy keeps running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(vellora->state(), QProcess::Running) << "the first copy ended";
    EXPECT_TRUE(windowsOf(second->processId()).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return windowsOf(vellora->processId()).size() == 1; }, 10000))
        << "the running copy did not come forward";
}

// The palette's close button (here wmctrl's close request, as the window manager sends it)
// ends Vellora with its position kept; the next start opens the display the user chose.
class DisplayPreferenceE2e : public StartupE2e,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(DisplayPreferenceE2e, AStartShowsTheChosenDisplay) {
    const QPoint at = paletteGeometry().topLeft();
    ASSERT_EQ(desk.run(QStringLiteral("wmctrl"),
                       {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(paletteWindow)})
                  .exitCode,
              0);
    ASSERT_TRUE(ends(vellora)) << "closing the palette did not end Vellora";
    EXPECT_EQ(savedPosition(), at);

    const QString value = QString::fromLatin1(GetParam());
    QFile file(resourcesFolder() + QStringLiteral("/Vellora Display Preference"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(value.toLatin1() + '\n');
    file.close();
    QProcess* next = desk.launch(program());
    ASSERT_TRUE(next);
    QSize expected = PaletteControls::FullDisplay;
    if (value == QLatin1String("IconifyTrue"))
        expected = PaletteControls::DesktopPrinter;
    else if (value == QLatin1String("DrawerWindowTrue"))
        expected = QSize(240, 4);
    QList<QRect> shown;
    EXPECT_TRUE(waitUntil(
        [&] {
            shown = windowsOf(next->processId());
            return shown.size() == 1 && shown.first().size() == expected;
        },
        kStartMs))
        << "windows shown: " << shown.size()
        << (shown.isEmpty() ? std::string()
                            : " the first " + std::to_string(shown.first().width()) + "x" +
                                  std::to_string(shown.first().height()));
    if (value != QLatin1String("DrawerWindowTrue")) {
        EXPECT_EQ(shown.value(0).topLeft(), at);
    }
    desk.end(next);
}

INSTANTIATE_TEST_SUITE_P(, DisplayPreferenceE2e,
                         ::testing::Values("IconifyTrue", "DrawerWindowTrue", "MainDisplayTrue"));

// Another user made sockets with the names a copy of Vellora would listen on, before it starts:
// in the shared temporary folder, and in the folder of Vellora's own name there, which it uses
// when the session has no runtime folder. Whether the session has one is the parameter.
class SocketOfAnotherUserE2e : public StartupE2e, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr uid_t kNobody = 65534;

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can make a socket that belongs to another user";
        StartupE2e::SetUp();
    }
    ~SocketOfAnotherUserE2e() override {
        for (int fd : m_listening)
            ::close(fd);
    }

    void prepareResources(const QString& /*folder*/) override {
        const QString temp = desk.home() + QStringLiteral("/tmp");
        ASSERT_NO_FATAL_FAILURE(makeFolder(temp, 01777));
        desk.setVariable(QStringLiteral("TMPDIR"), temp);
        if (!GetParam())
            desk.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        const QString name =
            QStringLiteral("vellora-%1-%2").arg(QString::number(::geteuid()), desk.display());
        ASSERT_NO_FATAL_FAILURE(listenAsNobody(temp + QLatin1Char('/') + name));
        const QString own = temp + QStringLiteral("/vellora-") + QString::number(::geteuid());
        ASSERT_NO_FATAL_FAILURE(makeFolder(own, 0700));
        ASSERT_NO_FATAL_FAILURE(listenAsNobody(own + QLatin1Char('/') + name));
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kNobody, kNobody), 0);
    }

    static void makeFolder(const QString& path, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::mkdir(name.constData(), mode), 0) << path.toStdString();
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
    }

    // A socket that takes connections (the kernel queues them) and never answers.
    void listenAsNobody(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        m_listening.push_back(fd);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::listen(fd, 16), 0);
        ASSERT_EQ(::chown(name.constData(), kNobody, kNobody), 0);
    }

    std::vector<int> m_listening;
};

TEST_P(SocketOfAnotherUserE2e, DoesNotStopVelloraFromStarting) {
    // SetUp found the palette of this start.
    EXPECT_EQ(vellora->state(), QProcess::Running);
    if (GetParam()) {
        QProcess* second = desk.launch(program());
        ASSERT_TRUE(second);
        ASSERT_TRUE(ends(second)) << "the second copy keeps running";
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_EQ(vellora->state(), QProcess::Running);
    } else {
        EXPECT_TRUE(PrivateDesktop::logOf(vellora).contains("cannot tell whether it already runs"))
            << PrivateDesktop::logOf(vellora).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, SocketOfAnotherUserE2e, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "WithARuntimeFolder" : "WithoutARuntimeFolder";
                         });

} // namespace
