#include "Startup.h"

#include "Class1.h"
#include "CommandLine.h"
#include "UserFolder.h"
#include "Wiring.h"
#include "core/Vellora1.h"
#include "menus/Menu.h"
#include "platform/Backends.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "printboard/PrintBoardFile.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

void startVellora() {
    Platform::initialize();
    Class1& application = Class1::instance();
    Settings::resetForNewRun();
    PrintBoardFile::resetForNewRun();
    // Without its folder nothing can be kept; say so once and go on with the defaults.
    if (!Settings::folderExists())
        Settings::reportCannotKeep();
    Vellora1& main = Vellora1::instance();
    wireMainWindow(main);
    application.menu().attachTo(&main);
    main.show();
    main.repaint();
}

QString desktopLimits(const QString& platform, const QString& sessionType) {
    if (platform != QLatin1String("xcb")) {
        return QStringLiteral(
                   "Vellora is not running on an X11 display here (Qt's \"%1\" platform): it "
                   "cannot see which application is in front or ask it to copy, so No Stamp, "
                   "W/Date Stamp, W/Date+Note and the system-wide shortcuts cannot print what you "
                   "select.  Print and Clear (the Clipboard), Save to PrintBoard, drag-and-drop "
                   "onto Vellora and the PrintBoard work as usual.")
            .arg(platform);
    }
    // Through XWayland only X11 applications can be seen and asked to copy.
    if (sessionType == QLatin1String("wayland")) {
        return QStringLiteral(
            "This desktop session is not an X11 session.  Vellora can print the selections of "
            "X11 applications only; drag-and-drop and the Clipboard functions work as usual.");
    }
    return QString();
}

namespace {

// Returns the value given to one of Qt's own options ("-display :1"), or a null text.
QByteArray qtOption(int argc, char** argv, const char* name) {
    const QByteArray single = QByteArray("-") + name, dashed = QByteArray("--") + name;
    for (int i = 1; i + 1 < argc; ++i) {
        if (single == argv[i] || dashed == argv[i])
            return QByteArray(argv[i + 1]);
    }
    return QByteArray();
}

// Returns why Qt cannot start on the display it is given, or an empty text when it can.
QString displayProblem(int argc, char** argv) {
    QByteArray platform = qtOption(argc, argv, "platform");
    if (platform.isNull())
        platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray display = qtOption(argc, argv, "display");
    if (display.isNull())
        display = qgetenv("DISPLAY");
    // Qt opens the X display itself unless it is told another platform or runs under Wayland.
    const bool x11 = platform.isEmpty() ? !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                                        : platform.startsWith("xcb");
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    Files::setApplicationFolder(
        UserFolder::choose(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QApplication::setQuitOnLastWindowClosed(false);
    startVellora();
    const QString limits =
        desktopLimits(QGuiApplication::platformName(), qEnvironmentVariable("XDG_SESSION_TYPE"));
    if (!limits.isEmpty())
        desktop().showMessage(limits);
    Class1::instance().showTrayIcon();
    return app.exec();
}
