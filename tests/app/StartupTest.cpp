#include "VelloraTest.h"

#include "app/Startup.h"
#include "app/StartupNotice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>

namespace {

// A display number no X server listens on, neither on a socket file nor on an abstract one.
QString unusedDisplay() {
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QString listening =
        sockets.open(QIODevice::ReadOnly) ? QString::fromLatin1(sockets.readAll()) : QString();
    for (int n = 99; n < 200; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (!QFileInfo::exists(socket) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !listening.contains(socket + QLatin1Char('\n')))
            return QStringLiteral(":%1").arg(n);
    }
    return QString();
}

// A display that no server answers ends the program at once with a message that names the
// display and the cause, not with the toolkit's advice to reinstall.
TEST(Startup, ADeadDisplayIsNamedWithItsCauseAndTheProgramEnds) {
    const QString display = unusedDisplay();
    ASSERT_FALSE(display.isEmpty());
    struct Row {
        const char* name;
        bool inEnvironment; // DISPLAY names it; otherwise -display does
    } rows[] = {{"DISPLAY", true}, {"-display", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
            env.remove(QString::fromLatin1(name));
        QStringList arguments;
        if (r.inEnvironment)
            env.insert(QStringLiteral("DISPLAY"), display);
        else
            arguments << QStringLiteral("-display") << display;
        QProcess vellora;
        vellora.setProcessEnvironment(env);
        vellora.start(QStringLiteral(VELLORA_BIN), arguments);
        ASSERT_TRUE(vellora.waitForFinished(30000)) << "Vellora did not end";
        const QString err = QString::fromLocal8Bit(vellora.readAllStandardError());
        EXPECT_EQ(vellora.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_NE(vellora.exitCode(), 0);
        EXPECT_TRUE(err.contains(QStringLiteral("\"%1\"").arg(display))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("no X server answers there"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Reinstalling"))) << err.toStdString();
    }
}

// A Wayland session without an X11 display (no XWayland) and without the toolkit's Wayland
// support: the program says so and ends, instead of the toolkit's abort.
TEST(Startup, AWaylandSessionWithoutX11IsToldAndTheProgramEnds) {
    if (!QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
             .entryList({QStringLiteral("*wayland*")})
             .isEmpty())
        GTEST_SKIP() << "the toolkit's Wayland support is installed";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-vellora-test"));
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    QProcess vellora;
    vellora.setProcessEnvironment(env);
    vellora.start(QStringLiteral(VELLORA_BIN), QStringList());
    ASSERT_TRUE(vellora.waitForFinished(30000)) << "Vellora did not end";
    const QString err = QString::fromLocal8Bit(vellora.readAllStandardError());
    EXPECT_EQ(vellora.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(vellora.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Wayland"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Reinstalling"))) << err.toStdString();
}

TEST(Startup, SaysOnceWhatCannotWorkOffX11) {
    struct Row {
        const char* platform;
        const char* session;
        const char* says; // nullptr: nothing is said
    } rows[] = {
        {"xcb", "x11", nullptr},
        {"xcb", "", nullptr},
        {"xcb", "wayland", "X11 applications only"},
        {"vnc", "", "No Stamp, W/Date Stamp, W/Date+Note and the system-wide shortcuts cannot"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.platform) + "/" + r.session);
        const QString limits =
            desktopLimits(QString::fromLatin1(r.platform), QString::fromLatin1(r.session));
        if (r.says)
            EXPECT_TRUE(limits.contains(QString::fromUtf8(r.says))) << limits.toStdString();
        else
            EXPECT_TRUE(limits.isEmpty()) << limits.toStdString();
    }
}

// What each compositor lent the Wayland desktop, as the end-to-end runs found it, and what the
// user is told at start: nothing where everything works; otherwise the compositor, what works and
// what does not.
TEST(Startup, TellsPerCompositorWhatWorksOnWayland) {
    DesktopAbilities sway;
    sway.session = QStringLiteral("Wayland");
    sway.compositor = QStringLiteral("sway");
    sway.seesFrontWindow = sway.bringsWindowBack = sway.postsCopyKeys = sway.readsClipboard = true;
    sway.keepsClipboardAfterQuit = sway.keepsPaletteOnTop = true;
    DesktopAbilities kwin = sway;
    kwin.compositor = QStringLiteral("KWin");
    // KWin without Vellora's installed .desktop entry: no window list, no fake input.
    DesktopAbilities untrustedKwin = kwin;
    untrustedKwin.seesFrontWindow = untrustedKwin.bringsWindowBack = false;
    untrustedKwin.postsCopyKeys = false;
    // mutter: keys and the Clipboard through its remote-desktop session only.
    DesktopAbilities mutter;
    mutter.session = QStringLiteral("Wayland");
    mutter.compositor = QStringLiteral("mutter");
    mutter.postsCopyKeys = mutter.readsClipboard = true;
    const DesktopAbilities nothing;

    struct Row {
        const char* name;
        DesktopAbilities abilities;
        const char* shortcuts;
        std::vector<const char*> says; // empty: nothing is said
        std::vector<const char*> never;
    };
    const std::vector<Row> rows = {
        {"sway", sway, "sway IPC", {}, {}},
        {"KWin", kwin, "kglobalaccel", {}, {}},
        {"KWinUntrusted",
         untrustedKwin,
         "kglobalaccel",
         {"(KWin)", "does not let it see which application is in front",
          "ask the application in front to copy", "cannot print what you select",
          "through kglobalaccel", "only to an installed Vellora"},
         {}},
        {"mutter",
         mutter,
         "",
         {"(mutter)", "Here it can ask the application in front to copy",
          "does not let it see which application is in front",
          "keep its palette above your windows", "vellora --press no-stamp", "Save to PrintBoard"},
         {"cannot print what you select"}},
        {"swayWithoutShortcuts", sway, "", {"register its system-wide shortcuts: bind"}, {}},
        {"unknownCompositor",
         nothing,
         "",
         {"an unknown compositor", "cannot print what you select"},
         {"Here it can"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString told = desktopLimits(QStringLiteral("wayland"), QStringLiteral("wayland"),
                                           r.abilities, QString::fromLatin1(r.shortcuts));
        if (r.says.empty()) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        }
        for (const char* part : r.says)
            EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << told.toStdString();
        for (const char* part : r.never)
            EXPECT_FALSE(told.contains(QString::fromUtf8(part))) << told.toStdString();
    }
}

} // namespace
