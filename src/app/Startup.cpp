#include "Startup.h"

#include "AppInfo.h"
#include "AppMenus.h"
#include "CommandLine.h"
#include "PressCommand.h"
#include "SessionEnd.h"
#include "SingleInstance.h"
#include "StartupDisplay.h"
#include "StartupNotice.h"
#include "UserFolder.h"
#include "Wiring.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "display/Displays.h"
#include "display/DrawerWindow.h"
#include "menus/Menu.h"
#include "platform/Backends.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/HotKeys.h"
#include "platform/Platform.h"
#include "printboard/BoardRecovery.h"
#include "printboard/PrintBoardFile.h"
#include "printjob/ClipboardCommands.h"
#include "settings/PreferencesFile.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

Session& startVellora() {
    static std::unique_ptr<Session> session;
    Platform::initialize();
    AppMenus& application = AppMenus::instance();
    Settings::resetForNewRun();
    PrintBoardFile::resetForNewRun();
    static const bool handsOverAtQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &ClipboardCommands::handOverAtQuit);
    Q_UNUSED(handsOverAtQuit);
    // Without its folder nothing can be kept; say so once and go on with the defaults.
    if (!Settings::folderExists())
        Settings::reportCannotKeep();
    // The windows of an earlier run in this process (tests) went with it.
    session = std::make_unique<Session>();
    session->preferences = PreferencesFile::read();
    MainPalette& main = MainPalette::instance();
    wireMainWindow(main, *session);
    application.use(*session);
    application.menu().attachTo(&main);
    StartupDisplay::open(main, *session);
    main.repaint();
    // Changes an earlier run could not save before it ended.
    BoardRecovery::offerAtStart();
    return *session;
}

namespace {

// Brings the running copy forward for a second launch: a hidden display shows again.
void comeForward() {
    MainPalette& main = MainPalette::instance();
    if (auto* displays = main.findChild<Displays*>();
        displays && !displays->session().display.anyShown())
        displays->show();
    if (main.isVisible())
        main.raise();
    if (DrawerWindow* drawer = DrawerWindow::existing(); drawer && drawer->isVisible())
        drawer->raise();
    desktop().activateSelf();
}

// Returns the value given to one of Qt's own options ("-display :1"), or a null text.
QByteArray qtOption(int argc, char** argv, const char* name) {
    const QByteArray single = QByteArray("-") + name, dashed = QByteArray("--") + name;
    for (int i = 1; i + 1 < argc; ++i) {
        if (single == argv[i] || dashed == argv[i])
            return QByteArray(argv[i + 1]);
    }
    return QByteArray();
}

// Returns the X display Qt opens: its -display option, else $DISPLAY.
QByteArray displayOf(int argc, char** argv) {
    QByteArray display = qtOption(argc, argv, "display");
    return display.isNull() ? qgetenv("DISPLAY") : display;
}

// Returns the session type, counting a Wayland compositor that does not say so as one.
QString sessionType() {
    const QString type = qEnvironmentVariable("XDG_SESSION_TYPE");
    if (type.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland");
    return type;
}

// Returns whether Qt's Wayland platform is installed.
bool waylandSupportInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*wayland*")}).isEmpty();
}

// Returns whether Qt is to run on its Wayland platform rather than choose: in a Wayland session,
// with that platform installed, where neither -platform nor QT_QPA_PLATFORM chose one.
bool prefersNativeWayland(int argc, char** argv) {
    return qtOption(argc, argv, "platform").isNull() && qgetenv("QT_QPA_PLATFORM").isEmpty() &&
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && waylandSupportInstalled();
}

// Returns why Qt cannot start on the display it is given, or an empty text when it can.
QString displayProblem(int argc, char** argv) {
    QByteArray platform = qtOption(argc, argv, "platform");
    if (platform.isNull())
        platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = displayOf(argc, argv);
    // Qt opens the X display itself unless it is told another platform or runs under Wayland.
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const bool x11 = platform.isEmpty() ? !wayland : platform.startsWith("xcb");
    // Under Wayland without XWayland Qt can only run on its own Wayland support; without that
    // it would abort with the advice to reinstall.
    if (!x11 && platform.isEmpty() && display.isEmpty() && !waylandSupportInstalled()) {
        return QStringLiteral(
            "Vellora cannot start in this Wayland session: Qt's Wayland support (the Debian "
            "package qt6-wayland) is not installed, and there is no X11 display (XWayland is "
            "not running).\nInstall qt6-wayland, or start XWayland, and start Vellora again.");
    }
    if (!x11)
        return QString();
    if (display.isEmpty()) {
        return QStringLiteral("Vellora needs a desktop session (X11): no display was found.\n"
                              "Start Vellora from your desktop's menu or a terminal in your "
                              "desktop session.");
    }
    // Qt's own failure here only suggests reinstalling; name the display and the cause instead.
    const QString problem = x11DisplayProblem(display);
    if (problem.isEmpty())
        return QString();
    return QStringLiteral("Vellora cannot open the X display \"%1\": %2.")
        .arg(QString::fromLocal8Bit(display), problem);
}

} // namespace

int runVellora(int argc, char** argv) {
    if (const std::optional<int> code = CommandLine::handle(argc, argv))
        return *code;
    const QString problem = displayProblem(argc, argv);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    // Read before the application object takes Qt's options out of argv.
    const QString display = QString::fromLocal8Bit(displayOf(argc, argv));
    const QString press = QString::fromStdString(CommandLine::pressedCommand(argc, argv));
    // Wayland names our windows by it, and KWin finds our installed .desktop entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELLORA_APP_ID));
    // In a Wayland session Vellora runs natively where Qt can: Qt would put it on XWayland on
    // GNOME, where it reaches X11 applications only, and end where XWayland is not running.
    const bool nativeWayland = prefersNativeWayland(argc, argv);
    if (nativeWayland)
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
    QApplication app(argc, argv);
    // The programs Vellora opens documents and addresses with choose for themselves.
    if (nativeWayland)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    Files::setApplicationFolder(
        UserFolder::choose(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QApplication::setQuitOnLastWindowClosed(false);
    // A second copy would fight the first over the shortcuts and the Clipboard.
    const QString where = QGuiApplication::platformName() == QLatin1String("xcb")
                              ? display
                              : QGuiApplication::platformName() + QLatin1Char(':') +
                                    qEnvironmentVariable("WAYLAND_DISPLAY");
    const SingleInstance::Place place =
        SingleInstance::placeFor(SingleInstance::nameFor(QString::number(::getuid()), where));
    SingleInstance single(place.path);
    // Without a private place for the socket another user's could pose as a running copy.
    if (place.path.isNull())
        std::fprintf(stderr, "%s\n", place.problem.toLocal8Bit().constData());
    else if (single.handOver(press) || (!single.listen() && single.handOver(press)))
        return 0;
    Session& session = startVellora();
    SessionEnd::install(&app);
    QObject::connect(&single, &SingleInstance::comeForward, [] { comeForward(); });
    QObject::connect(
        &single, &SingleInstance::pressed, &session.commands,
        [&session](const QString& name) { PressCommand::perform(session.commands, name); });
    QObject::connect(&single, &SingleInstance::shortcutPressed,
                     [](const QString& name) { hotKeys().pressedFromOutside(name); });
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        qInfo("%s", qPrintable(waylandAbilities(desktop().abilities(), hotKeys().mechanism())));
    const QString limits =
        desktopLimits(platform, sessionType(), desktop().abilities(), hotKeys().mechanism());
    if (!limits.isEmpty())
        desktop().showMessage(limits);
    // The command this copy was started with runs once the program is up and the user read the
    // message.
    if (PressCommand::isCommand(press))
        QTimer::singleShot(0, &app,
                           [&session, press] { PressCommand::perform(session.commands, press); });
    AppMenus::instance().showTrayIcon();
    return app.exec();
}
